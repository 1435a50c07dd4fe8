#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace temprix {

// The 320x200 four-colour graphics mode, as a framebuffer the console can show: pixels
// of colour 0-3, a palette that gives them their VGA colours, the pen of the line
// drawing, and the 40x25 text grid that PRINT writes to in this mode.
class Graphics {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kTextRows = 25;
  static constexpr int kTextCols = 40;
  static constexpr int kCellSize = 8;  // a text cell is 8x8 pixels

  struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };

  // Cleared to the background, pen at the centre; black background, second palette.
  Graphics();

  // Background: a VGA colour 0-15. Palette 0: green, red, brown; palette 1: cyan,
  // magenta, white.
  void SetColors(int background, int palette);
  // The VGA colour a pixel value 0-3 is shown in.
  int VgaColorOf(int value) const;

  // Every pixel to the background and the text grid blank; the pen back at the centre.
  void Cls();

  // Pixels outside the screen are left out: lines are clipped, reads give the background.
  int PixelAt(int x, int y) const;
  void SetPixel(int x, int y, int color);  // PSET: the pen moves there
  Point Pen() const { return pen_; }
  void MoveTo(Point to) { pen_ = to; }
  // LINE (from)-(to): the pen ends at `to`.
  void Line(Point from, Point to, int color);
  // LINE -(to): from the pen.
  void LineTo(Point to, int color) { Line(pen_, to, color); }
  // LINE (a)-(b),,B: the outline of the rectangle with these opposite corners; the pen
  // ends at `b`.
  void Box(Point a, Point b, int color);

  // LOCATE and PRINT on the 40x25 grid (1-based). The characters are drawn into the
  // pixels in colour 3 on the background and also kept as characters, so a display
  // that shows text can show them as text. Text past column 40 is cut off.
  void Locate(int row, int col);
  void Print(std::string_view text);
  // The character printed at a cell, or 0 where nothing was printed.
  char TextAt(int row, int col) const;

  const std::array<std::uint8_t, kWidth * kHeight>& Pixels() const { return pixels_; }

 private:
  void Plot(int x, int y, int color);
  void DrawGlyph(int row, int col, char ch);

  std::array<std::uint8_t, kWidth * kHeight> pixels_{};
  std::array<char, kTextRows * kTextCols> text_{};
  Point pen_{kWidth / 2, kHeight / 2};
  int background_ = 0;
  int palette_ = 1;
  int textRow_ = 1, textCol_ = 1;
};

}  // namespace temprix
