/*
 * Holds the screen in two layers, colour values in pixels_ and printed characters in text_.
 * Drawing ends in Plot, which clips and masks, so callers may pass coordinates outside the screen.
 * Print fills both layers, while lines change pixels only, so a character stays in text_ after it
 * is drawn over. Pixels are turned into VGA colours on reading, so SetColors recolours the picture
 * without redrawing it.
 */
#include "platform/graphics.h"

#include <cstdlib>

#include "platform/graphics_font.h"

namespace temprix {

namespace {

// The VGA colours of pixel values 1-3 in the two palettes.
constexpr int kPalettes[2][3] = {{2, 4, 6}, {3, 5, 15}};

}  // namespace

Graphics::Graphics() {
  Cls();
}

void Graphics::SetColors(int background, int palette) {
  background_ = background & 15;
  palette_ = palette & 1;
}

int Graphics::VgaColorOf(int value) const {
  value &= 3;
  return value == 0 ? background_ : kPalettes[palette_][value - 1];
}

void Graphics::Cls() {
  pixels_.fill(0);
  text_.fill(0);
  pen_ = {kWidth / 2, kHeight / 2};
  textRow_ = textCol_ = 1;
}

int Graphics::PixelAt(int x, int y) const {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return 0;
  return pixels_[static_cast<std::size_t>(y * kWidth + x)];
}

void Graphics::Plot(int x, int y, int color) {
  if (x < 0 || x >= kWidth || y < 0 || y >= kHeight) return;
  // Pixel (319,199) lands at 199 * 320 + 319 = 63999, the last element.
  pixels_[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint8_t>(color & 3);
}

void Graphics::SetPixel(int x, int y, int color) {
  Plot(x, y, color);
  pen_ = {x, y};
}

void Graphics::Line(Point from, Point to, int color) {
  // Bresenham's line, both ends included, so that joined strokes share their corners.
  int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
  int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
  // From (0,0) to (2,1) err starts at 2 - 1 = 1, and the loop plots (0,0), (1,1) and (2,1).
  int err = dx + dy;
  Point at = from;
  for (;;) {
    Plot(at.x, at.y, color);
    if (at == to) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, at.x += sx;
    if (e2 <= dx) err += dx, at.y += sy;
  }
  pen_ = to;
}

void Graphics::Box(Point a, Point b, int color) {
  Line(a, {b.x, a.y}, color);
  Line({b.x, a.y}, b, color);
  Line(b, {a.x, b.y}, color);
  Line({a.x, b.y}, a, color);
  // The last side ended at a, so the pen is set again.
  pen_ = b;
}

void Graphics::Locate(int row, int col) {
  textRow_ = row;
  textCol_ = col;
}

void Graphics::Print(std::string_view text) {
  if (textRow_ < 1 || textRow_ > kTextRows) return;
  for (char ch : text) {
    if (textCol_ >= 1 && textCol_ <= kTextCols) {
      text_[static_cast<std::size_t>((textRow_ - 1) * kTextCols + textCol_ - 1)] = ch;
      DrawGlyph(textRow_, textCol_, ch);
    }
    // The column advances even off the grid: "AB" printed from column 0 shows only B, in column 1.
    ++textCol_;
  }
}

char Graphics::TextAt(int row, int col) const {
  if (row < 1 || row > kTextRows || col < 1 || col > kTextCols) return 0;
  return text_[static_cast<std::size_t>((row - 1) * kTextCols + col - 1)];
}

void Graphics::DrawGlyph(int row, int col, char ch) {
  const Glyph8x8& glyph = GlyphOf(ch);
  int left = (col - 1) * kCellSize, top = (row - 1) * kCellSize;
  for (int y = 0; y < kCellSize; ++y) {
    for (int x = 0; x < kCellSize; ++x) {
      bool lit = (glyph[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
      // Unlit pixels are written too, which erases what the cell showed before.
      Plot(left + x, top + y, lit ? 3 : 0);
    }
  }
}

}  // namespace temprix
