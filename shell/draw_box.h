#pragma once

namespace temprix {

struct Program;

// A single (style 1) or double (style 2) line box filled with the highlight colour, with a
// black shadow one row below and one column to the right. Afterwards the colour is text on
// back and the cursor stands at the start of row bottom + 2.
void DrawBox(Program& p, int left, int top, int right, int bottom, int style);

}  // namespace temprix
