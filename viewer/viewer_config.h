#pragma once
#include "core/document/text_mode_reader.h"

namespace temprix {

// A foreground of this value means: never set a colour, keep the console's own.
inline constexpr int kViewerColorDisabled = 100;

struct ViewerColors {
  int textColor = 0;
  int backColor = 0;
  int highlightColor = 0;
  bool operator==(const ViewerColors&) const = default;
};

// Reads the viewer's colours from TEMPRIX.CFG, opened in text mode. The file is read as its
// eleven lines through buffers of fixed sizes, so an overlong line runs on into the next
// item; items missing at the end of the file count as empty.
ViewerColors ReadViewerColors(TextModeReader& config);

}  // namespace temprix
