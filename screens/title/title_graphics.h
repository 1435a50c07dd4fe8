#pragma once

namespace temprix {

struct Program;

// Sets the 320x200 graphics mode and draws the logo and version line. False when the
// display has no graphics mode; the text-mode box is shown instead.
bool ShowTitleGraphics(Program& p);
// Back to the 80x25 text mode.
void EndTitleGraphics(Program& p);

}  // namespace temprix
