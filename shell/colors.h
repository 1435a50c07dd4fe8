#pragma once

namespace temprix {

struct Program;

// The colour scheme over the three configured colours. Each call is skipped while colour
// is disabled; every setting also sets the border to the back colour.
bool ColorOn(const Program& p);
void SetColors(Program& p, int fg, int bg);
void TextOnBack(Program& p);
void TextOnHighlight(Program& p);
void BlinkOnBack(Program& p);
void BlinkOnHighlight(Program& p);
void BlackOnHighlight(Program& p);
void BlackOnBack(Program& p);
int TextColor(const Program& p);
int BackColor(const Program& p);
int HighlightColor(const Program& p);

}  // namespace temprix
