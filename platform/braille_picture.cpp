#include "platform/braille_picture.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/cp437.h"

namespace temprix {

namespace {

constexpr int kCellWidth = Graphics::kWidth / TextScreen::kCols;    // 4 pixels
constexpr int kCellHeight = Graphics::kHeight / TextScreen::kRows;  // 8 pixels
static_assert(kCellWidth == 4, "a cell row of pixels is read as one 32-bit word");

// The bit of each braille dot, by dot column and row (dots 1-2-3-7 left, 4-5-6-8 right).
constexpr int kDotBits[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};

PictureCell CellOf(const Graphics& g, int row, int col) {
  int left = col * kCellWidth, top = row * kCellHeight;
  int bits = 0;
  std::array<int, 4> count{};
  // Every cell lies inside the picture, so its pixels are read straight from the buffer.
  const auto& pixels = g.Pixels();
  for (int y = 0; y < kCellHeight; ++y) {
    const std::uint8_t* line = pixels.data() + (top + y) * Graphics::kWidth + left;
    // Most of a picture is background: a row of four unlit pixels adds nothing.
    std::uint32_t four = 0;
    std::memcpy(&four, line, sizeof four);
    if ((four & 0x03030303u) == 0) continue;
    for (int x = 0; x < kCellWidth; ++x) {
      int v = line[x] & 3;
      if (v == 0) continue;
      ++count[static_cast<std::size_t>(v)];
      bits |= kDotBits[x / 2][y / 2];
    }
  }
  // A cell has one colour for all its dots: the one most of its pixels have.
  int value = 3;
  if (bits != 0) {
    value = 1;
    for (int v = 2; v < 4; ++v) {
      if (count[static_cast<std::size_t>(v)] > count[static_cast<std::size_t>(value)]) value = v;
    }
  }
  PictureCell cell{" ", g.VgaColorOf(value), g.VgaColorOf(0)};
  if (bits != 0) {
    cell.glyph.clear();
    AppendUtf8(cell.glyph, static_cast<char32_t>(0x2800 + bits));
  }
  return cell;
}

}  // namespace

PictureCell BrailleCellAt(const Graphics& g, int row, int col) {
  return CellOf(g, row - 1, col - 1);
}

std::vector<PictureCell> BrailleCells(const Graphics& g) {
  std::vector<PictureCell> cells(TextScreen::kRows * TextScreen::kCols);
  UpdateBrailleRows(g, 1, TextScreen::kRows, cells);
  return cells;
}

void UpdateBrailleRows(const Graphics& g, int first, int last, std::vector<PictureCell>& cells) {
  for (int row = first; row <= last; ++row) {
    BrailleRow(g, row, cells.data() + static_cast<std::size_t>((row - 1) * TextScreen::kCols));
  }
}

void BrailleRow(const Graphics& g, int row, PictureCell* cells) {
  for (int col = 0; col < TextScreen::kCols; ++col) cells[col] = CellOf(g, row - 1, col);
  // Both grids have 25 rows: a text row lies on the cell row of the same number.
  PictureCell blank{" ", g.VgaColorOf(3), g.VgaColorOf(0)};
  auto at = [&](int col80) -> PictureCell& { return cells[col80 - 1]; };
  int next = 0;  // the cell for the next character of the run being set
  for (int col = 1; col <= Graphics::kTextCols; ++col) {
    char ch = g.TextAt(row, col);
    if (ch == 0) {
      next = 0;
      continue;
    }
    if (next == 0) next = 2 * col - 1;
    at(2 * col - 1) = blank;
    at(2 * col) = blank;
    at(next).glyph.clear();
    AppendUtf8(at(next).glyph, Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
    ++next;
  }
}

}  // namespace temprix
