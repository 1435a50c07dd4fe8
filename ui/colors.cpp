#include "ui/colors.h"

#include <cmath>

#include "platform/color_refused.h"

namespace temprix {

namespace {
// Colour items are numbers; a value that is no colour is refused by the display.
int AsColor(double v) {
  if (!(v > -1e6 && v < 1e6)) return -1;
  return static_cast<int>(std::lround(v));
}
}  // namespace

bool ColorOn(ScreenContext ui) {
  return ui.config.textColor != kColorDisabled;
}
int TextColor(ScreenContext ui) {
  return AsColor(ui.config.textColor);
}
int BackColor(ScreenContext ui) {
  return AsColor(ui.config.backColor);
}
int HighlightColor(ScreenContext ui) {
  return AsColor(ui.config.highlightColor);
}

void SetColors(ScreenContext ui, int fg, int bg) {
  if (!ColorOn(ui)) return;
  try {
    ui.host.Screen().SetColor(fg, bg, BackColor(ui));
  } catch (const ColorRefused&) {
    // A combination the display cannot show (a highlight colour above 7, a blinking text
    // colour made to blink again) switches colour off for the rest of the run, as a refused
    // setting does at start-up; reporting it as a failure would fail again in the handler
    // and on every drawing of the main menu.
    ui.config.textColor = kColorDisabled;
  }
}

void TextOnBack(ScreenContext ui) {
  SetColors(ui, TextColor(ui), BackColor(ui));
}
void TextOnHighlight(ScreenContext ui) {
  SetColors(ui, TextColor(ui), HighlightColor(ui));
}
void BlinkOnBack(ScreenContext ui) {
  SetColors(ui, TextColor(ui) + 16, BackColor(ui));
}
void BlinkOnHighlight(ScreenContext ui) {
  SetColors(ui, TextColor(ui) + 16, HighlightColor(ui));
}
void BlackOnHighlight(ScreenContext ui) {
  SetColors(ui, 0, HighlightColor(ui));
}
void BlackOnBack(ScreenContext ui) {
  SetColors(ui, 0, BackColor(ui));
}

}  // namespace temprix
