#pragma once
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "platform/text_screen.h"

namespace temprix {

// A box in the double frame over the page, as the boxes that ask for an entry are drawn:
// from (row, column) down, every row a blank, the frame, `inside` characters, the frame and
// a blank; the top edge, then one row for each of lines (padded with blanks), then the
// bottom edge. In the colours already set.
void DrawEntryBox(TextScreen& screen, int row, int column, std::size_t inside,
                  std::initializer_list<std::string_view> lines);

}  // namespace temprix
