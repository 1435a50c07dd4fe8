#pragma once
#include "platform/text_screen.h"
#include "viewer/viewer_config.h"

namespace temprix {

// The viewer's two colour pairs: the bars (status line, key line, page-select box) and the
// page. With textColor 100, or on a display that refuses any of the configured colours, no
// colour is ever set and everything keeps the console's current colours.
class ViewerPalette {
 public:
  explicit ViewerPalette(ViewerColors colors)
      : colors_(colors), enabled_(colors.textColor != kViewerColorDisabled) {}

  // Tries both pairs once, before anything is drawn, so the viewer never ends up with one
  // pair shown and the other refused.
  void Probe(TextScreen& screen);
  void Bars(TextScreen& screen) { Set(screen, colors_.highlightColor); }
  void Page(TextScreen& screen) { Set(screen, colors_.backColor); }
  bool Enabled() const { return enabled_; }

 private:
  void Set(TextScreen& screen, int background);

  ViewerColors colors_;
  bool enabled_;
};

}  // namespace temprix
