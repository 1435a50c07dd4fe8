/*
 * Draws the box, then hands the typing to ReadLineEntry, which starts wherever the cursor was
 * left.
 */
#include "viewer/search_box.h"

#include "viewer/entry_box.h"
#include "viewer/line_entry.h"

namespace temprix {

namespace {

// Centred on the page-select box, ten columns wider on each side.
constexpr int kBoxRow = 10, kBoxColumn = 12;
constexpr std::size_t kInside = 53;
constexpr std::string_view kLabel = "     Text: ";
constexpr int kEntryRow = kBoxRow + 3;
// The label takes 11 columns, so typing starts at column 12 + 2 + 11 = 25, and forty characters
// reach column 64.
constexpr int kEntryColumn = kBoxColumn + 2 + static_cast<int>(kLabel.size());

}  // namespace

std::optional<std::string> AskForSearchText(Host& host, ViewerPalette& palette,
                                            SearchDirection direction) {
  TextScreen& screen = host.Screen();
  palette.Bars(screen);
  DrawEntryBox(
      screen, kBoxRow, kBoxColumn, kInside,
      {direction == SearchDirection::Forward ? "     Enter Text To Find Below The Top Line:"
                                             : "     Enter Text To Find Above The Top Line:",
       "", kLabel});
  palette.Page(screen);
  // Must come after the drawing and before the read, since this position becomes the entry's first
  // column.
  screen.Locate(kEntryRow, kEntryColumn);
  return ReadLineEntry(host, kSearchEntryWidth, EscInEntry::Cancels);
}

}  // namespace temprix
