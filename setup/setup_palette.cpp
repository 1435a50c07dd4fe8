/*
 * Turns a configuration's three colour values into SetColor calls on the text screen. Use must run
 * for new settings to count; it picks the numbers that Set later passes on. Once the display
 * refuses a colour, refused_ is never cleared, so a later Use cannot switch colour on again.
 */
#include "setup/setup_palette.h"

#include <cmath>

#include "platform/color_refused.h"

namespace temprix {

SetupPalette::SetupPalette(TextScreen& screen)
    : screen_(screen),
      consoleFg_(screen.Foreground()),
      consoleBg_(screen.Background()),
      consoleBorder_(screen.Border()) {}

void SetupPalette::Use(const Configuration& config) {
  // Infinity and NaN become -1, which fails the range test below; 7.6 rounds to 8, too high for a
  // back colour.
  auto color = [](double v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : -1; };
  bool wasOn = colorOn_;
  colorOn_ = !refused_ && config.textColor != kColorDisabled;
  text_ = color(config.textColor);
  back_ = color(config.backColor);
  highlight_ = color(config.highlightColor);
  substituted_ = false;
  bool usable =
      text_ >= 0 && text_ <= 15 && back_ >= 0 && back_ <= 7 && highlight_ >= 0 && highlight_ <= 7;
  // All three are replaced together: text 7 on back 7 gives 14, 1 and 3, even if the highlight was
  // usable.
  if (colorOn_ && (!usable || text_ == back_ || text_ == highlight_)) {
    text_ = 14, back_ = 1, highlight_ = 3;
    substituted_ = true;
  }
  // Switched off while running: back to the console's colours, as a fresh start would be.
  if (wasOn && !colorOn_) ConsoleColors();
}

void SetupPalette::ConsoleColors() {
  try {
    screen_.SetColor(consoleFg_, consoleBg_, consoleBorder_);
  } catch (const ColorRefused&) {
    // A display without colour never left its own colours.
  }
}

void SetupPalette::Set(int fg, int bg) {
  if (!colorOn_) return;
  try {
    screen_.SetColor(fg, bg, back_);
  } catch (const ColorRefused&) {
    refused_ = true;
    colorOn_ = false;
  }
}

}  // namespace temprix
