#include "viewer/viewer_palette.h"

#include "platform/color_refused.h"

namespace temprix {

void ViewerPalette::Probe(TextScreen& screen) {
  if (!enabled_) return;
  int fg = screen.Foreground(), bg = screen.Background();
  try {
    screen.SetColor(colors_.textColor, colors_.backColor);
    screen.SetColor(colors_.textColor, colors_.highlightColor);
    screen.SetColor(fg, bg);
  } catch (const ColorRefused&) {
    enabled_ = false;
    try {
      screen.SetColor(fg, bg);  // undo the first pair when only the second was refused
    } catch (const ColorRefused&) {
      // Nothing was changed: the display takes no colours at all.
    }
  }
}

void ViewerPalette::Set(TextScreen& screen, int background) {
  if (!enabled_) return;
  try {
    screen.SetColor(colors_.textColor, background);
  } catch (const ColorRefused&) {
    enabled_ = false;
  }
}

}  // namespace temprix
