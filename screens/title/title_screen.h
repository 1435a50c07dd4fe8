#pragma once

namespace temprix {

struct Program;

// The title: the animated logo in the graphics mode, or the text box where there is none;
// held 2 seconds, then the text mode in the start-up colours.
void ShowTitleScreen(Program& p);
// The text-mode box shown when the graphics mode cannot be set.
void DrawTitleFallback(Program& p);

}  // namespace temprix
