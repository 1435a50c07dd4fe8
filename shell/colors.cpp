#include "shell/colors.h"

#include <cmath>

#include "platform/color_refused.h"
#include "shell/program.h"

namespace temprix {

namespace {
// Colour items are numbers; a value that is no colour is refused by the display.
int AsColor(double v) {
  if (!(v > -1e6 && v < 1e6)) return -1;
  return static_cast<int>(std::lround(v));
}
}  // namespace

bool ColorOn(const Program& p) { return p.config.textColor != kColorDisabled; }
int TextColor(const Program& p) { return AsColor(p.config.textColor); }
int BackColor(const Program& p) { return AsColor(p.config.backColor); }
int HighlightColor(const Program& p) { return AsColor(p.config.highlightColor); }

void SetColors(Program& p, int fg, int bg) {
  if (!ColorOn(p)) return;
  p.host.Screen().SetColor(fg, bg, BackColor(p));
}

void TextOnBack(Program& p) { SetColors(p, TextColor(p), BackColor(p)); }
void TextOnHighlight(Program& p) { SetColors(p, TextColor(p), HighlightColor(p)); }
void BlinkOnBack(Program& p) { SetColors(p, TextColor(p) + 16, BackColor(p)); }
void BlinkOnHighlight(Program& p) { SetColors(p, TextColor(p) + 16, HighlightColor(p)); }
void BlackOnHighlight(Program& p) { SetColors(p, 0, HighlightColor(p)); }
void BlackOnBack(Program& p) { SetColors(p, 0, BackColor(p)); }

}  // namespace temprix
