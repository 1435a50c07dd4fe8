#include "viewer/viewer_config.h"

#include <array>
#include <cstddef>
#include <string>

#include "viewer/leading_number.h"

namespace temprix {

namespace {

// Characters each item's line reader takes (its buffer less the closing null): data path,
// the three colours, printer port, mouse, baud rate, parity, data bits, stop bits, display
// option.
constexpr std::array<std::size_t, 11> kItemLimits = {79, 9, 9, 9, 9, 5, 5, 3, 3, 3, 4};

int ColorItem(const std::string& item) {
  long long v = LeadingNumber(item);
  // An item holds at most nine characters, so the value always fits; the clamp only keeps
  // the conversion honest.
  if (v > 999'999'999) v = 999'999'999;
  if (v < -999'999'999) v = -999'999'999;
  return static_cast<int>(v);
}

}  // namespace

ViewerColors ReadViewerColors(TextModeReader& config) {
  std::array<std::string, 11> items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (auto piece = config.ReadPiece(kItemLimits[i])) items[i] = std::move(*piece);
  }
  ViewerColors colors{ColorItem(items[1]), ColorItem(items[2]), ColorItem(items[3])};
  // The display option "Y..." asks for the package's own colours whatever the file says.
  if (!items[10].empty() && items[10][0] == 'Y') colors = {14, 1, 3};
  return colors;
}

}  // namespace temprix
