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

bool ColorOn(const Program& p) {
  return p.config.textColor != kColorDisabled;
}
int TextColor(const Program& p) {
  return AsColor(p.config.textColor);
}
int BackColor(const Program& p) {
  return AsColor(p.config.backColor);
}
int HighlightColor(const Program& p) {
  return AsColor(p.config.highlightColor);
}

void SetColors(Program& p, int fg, int bg) {
  if (!ColorOn(p)) return;
  try {
    p.host.Screen().SetColor(fg, bg, BackColor(p));
  } catch (const ColorRefused&) {
    // A combination the display cannot show (a highlight colour above 7, a blinking text
    // colour made to blink again) switches colour off for the rest of the run, as a refused
    // setting does at start-up; reporting it as a failure would fail again in the handler
    // and on every drawing of the main menu.
    p.config.textColor = kColorDisabled;
  }
}

void TextOnBack(Program& p) {
  SetColors(p, TextColor(p), BackColor(p));
}
void TextOnHighlight(Program& p) {
  SetColors(p, TextColor(p), HighlightColor(p));
}
void BlinkOnBack(Program& p) {
  SetColors(p, TextColor(p) + 16, BackColor(p));
}
void BlinkOnHighlight(Program& p) {
  SetColors(p, TextColor(p) + 16, HighlightColor(p));
}
void BlackOnHighlight(Program& p) {
  SetColors(p, 0, HighlightColor(p));
}
void BlackOnBack(Program& p) {
  SetColors(p, 0, BackColor(p));
}

}  // namespace temprix
