/*
 * Keeps the text screen as one flat array of cells, row after row, with a cursor and current
 * colours that the drawing methods share. Print stores characters and calls NewLine when a row is
 * full; NewLine scrolls rows 1 to 24 once the cursor is on row 24 or below. Only Locate can put
 * the cursor on row 25.
 */
#include "platform/text_screen.h"

#include <algorithm>

#include "platform/color_refused.h"

namespace temprix {

TextScreen::TextScreen() {
  cells_.fill(Cell{' ', 7, 0});
}

void TextScreen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void TextScreen::Print(std::string_view text) {
  for (char c : text) {
    // Writing column 80 leaves col_ at 81, and the wrap waits for another character, so a text
    // that exactly fills row 24 does not scroll by itself.
    if (col_ > kCols) {
      NewLine();
    }
    cells_[Index(row_, col_)] = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg_),
                                     static_cast<std::uint8_t>(bg_)};
    ++col_;
  }
  // The cursor rests on the last column rather than past it, but the next character wraps.
  ++generation_;
}

void TextScreen::PrintLine(std::string_view text) {
  Print(text);
  NewLine();
}

void TextScreen::NewLine() {
  col_ = 1;
  if (row_ >= kRows - 1) {
    ScrollPrintArea();
    row_ = kRows - 1;
  } else {
    ++row_;
  }
  ++generation_;
}

void TextScreen::ScrollPrintArea() {
  // Rows 1 to 24 form the print area; row 25 stays where it is.
  std::copy(cells_.begin() + kCols, cells_.begin() + (kRows - 1) * kCols, cells_.begin());
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  // The freed row is row 24, cells 23 * 80 = 1840 up to 1919, blanked in the current colours.
  std::fill(cells_.begin() + (kRows - 2) * kCols, cells_.begin() + (kRows - 1) * kCols, blank);
}

void TextScreen::SetColor(int fg, int bg) {
  SetColor(fg, bg, border_);
}

void TextScreen::SetColor(int fg, int bg, int border) {
  // All values are checked before the first is stored, so a refusal leaves the old colours whole.
  if (!colorCapable_ || fg < 0 || fg > 31 || bg < 0 || bg > 7 || border < 0 || border > 15) {
    throw ColorRefused();
  }
  fg_ = fg;
  bg_ = bg;
  border_ = border;
}

void TextScreen::Cls() {
  cells_.fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  row_ = 1;
  col_ = 1;
  ++generation_;
}

std::string TextScreen::RowText(int row, int fromCol, int toCol) const {
  std::string out;
  for (int c = fromCol; c <= toCol; ++c) out.push_back(static_cast<char>(At(row, c).ch));
  return out;
}

}  // namespace temprix
