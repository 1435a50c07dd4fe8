#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/braille_picture.h"
#include "platform/graphics.h"
#include "platform/terminal_profile.h"

namespace temprix {

// What a terminal offers for showing the graphics mode.
struct GraphicsDisplay {
  bool sixel = false;    // it answered that it draws sixel images
  bool unicode = false;  // it shows braille characters
  ColorDepth depth = ColorDepth::Ansi16;
  bool backColorErase = true;           // a clear fills the window with the background in force
  int cols = 0, rows = 0;               // window size in cells; 0 when unknown
  int pixelWidth = 0, pixelHeight = 0;  // window size in pixels; 0 when unknown
};

// How many times the sixel image is enlarged (1 to 4): as large as fits the text
// screen's 80x24 cells above its last row, so that the image never scrolls the terminal.
// Where the terminal does not tell its pixel size, cells of 8x16 pixels are assumed.
int SixelScale(const GraphicsDisplay& display);

// The bytes that show the picture on a terminal in place of the text screen, from its
// top left: a sixel image where the terminal draws them, else braille characters; none
// where it can show neither. The cursor is hidden; the screen is cleared to the
// picture's background.
std::optional<std::string> GraphicsBytes(const Graphics& g, const GraphicsDisplay& display);

// Shows the graphics mode pass after pass, as the title builds its logo: the first picture
// whole, then in braille only the cells that changed since the picture before, converted
// from only the pixel rows that changed. A sixel image is sent whole every time.
class GraphicsPainter {
 public:
  std::optional<std::string> Bytes(const Graphics& g, const GraphicsDisplay& display);
  // The terminal no longer shows the last picture (cleared, resized, lent to a child).
  void Forget() { shown_.clear(); }

 private:
  std::vector<PictureCell> shown_;
  ColorDepth depth_ = ColorDepth::Ansi16;
  std::array<std::uint8_t, Graphics::kWidth * Graphics::kHeight> pixels_{};
  std::array<char, Graphics::kTextRows * Graphics::kTextCols> text_{};
  std::array<int, 4> colors_{};
};

}  // namespace temprix
