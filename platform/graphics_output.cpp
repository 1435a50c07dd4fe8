#include "platform/graphics_output.h"

#include <algorithm>

#include "platform/braille_picture.h"
#include "platform/graphics_image.h"
#include "platform/sixel_image.h"
#include "platform/text_screen.h"
#include "platform/vga_palette.h"

namespace temprix {

namespace {

constexpr int kAssumedCellWidth = 8, kAssumedCellHeight = 16;

// The SGR parameter that sets a VGA colour at the terminal's colour depth.
std::string ColorParam(ColorDepth depth, int vga, bool background) {
  Rgb c = VgaColor(vga);
  switch (depth) {
    case ColorDepth::TrueColor:
      return std::string(background ? "48" : "38") + ";2;" + std::to_string(c.r) + ";" +
             std::to_string(c.g) + ";" + std::to_string(c.b);
    case ColorDepth::Xterm256:
      return std::string(background ? "48" : "38") + ";5;" + std::to_string(NearestXterm256(c));
    case ColorDepth::Ansi16:
      return std::to_string((background ? 40 : 30) + (IsBright(vga) ? 60 : 0) + AnsiColor(vga));
    case ColorDepth::None:
      break;
  }
  return {};
}

std::string Sgr(ColorDepth depth, int fg, int bg) {
  if (depth == ColorDepth::None) return "\x1b[0m";
  return "\x1b[0;" + ColorParam(depth, fg, false) + ";" + ColorParam(depth, bg, true) + "m";
}

void AppendCursorTo(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

// Hidden cursor, the screen cleared in the background colour (terminals without
// background-colour erase still get every cell of the picture written).
std::string Start(const Graphics& g, ColorDepth depth) {
  return "\x1b[?25l" + Sgr(depth, g.VgaColorOf(3), g.VgaColorOf(0)) + "\x1b[H\x1b[2J";
}

std::string BrailleBytes(const Graphics& g, ColorDepth depth) {
  std::vector<PictureCell> cells = BrailleCells(g);
  std::string out = Start(g, depth);
  int fg = -1, bg = -1;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    AppendCursorTo(out, row, 1);
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const PictureCell& cell =
          cells[static_cast<std::size_t>((row - 1) * TextScreen::kCols + col - 1)];
      if (cell.fg != fg || cell.bg != bg) {
        out += Sgr(depth, cell.fg, cell.bg);
        fg = cell.fg, bg = cell.bg;
      }
      out += cell.glyph;
    }
  }
  return out;
}

std::optional<std::string> SixelBytes(const Graphics& g, const GraphicsDisplay& display) {
  IndexedImage image = ScaledImage(g, SixelScale(display));
  std::string sixel = EncodeSixel(image);
  if (sixel.empty()) return std::nullopt;
  std::string out = Start(g, display.depth);
  // Centred on the text screen's place where the cell size is known.
  int row = 1, col = 1;
  if (display.cols > 0 && display.rows > 0 && display.pixelWidth > 0 && display.pixelHeight > 0) {
    int cellWidth = display.pixelWidth / display.cols;
    int cellHeight = display.pixelHeight / display.rows;
    if (cellWidth > 0 && cellHeight > 0) {
      col += std::max(0, (TextScreen::kCols * cellWidth - image.width) / 2 / cellWidth);
      row += std::max(0, ((TextScreen::kRows - 1) * cellHeight - image.height) / 2 / cellHeight);
    }
  }
  AppendCursorTo(out, row, col);
  return out + sixel;
}

}  // namespace

int SixelScale(const GraphicsDisplay& display) {
  int cellWidth = kAssumedCellWidth, cellHeight = kAssumedCellHeight;
  if (display.cols > 0 && display.rows > 0 && display.pixelWidth > 0 && display.pixelHeight > 0) {
    cellWidth = display.pixelWidth / display.cols;
    cellHeight = display.pixelHeight / display.rows;
  }
  int width = TextScreen::kCols * cellWidth, height = (TextScreen::kRows - 1) * cellHeight;
  int scale = std::min(width / Graphics::kWidth, height / (Graphics::kHeight * 6 / 5));
  return std::clamp(scale, 1, 4);
}

std::optional<std::string> GraphicsBytes(const Graphics& g, const GraphicsDisplay& display) {
  if (display.sixel && SixelEncoderAvailable()) {
    if (auto bytes = SixelBytes(g, display)) return bytes;
  }
  if (display.unicode) return BrailleBytes(g, display.depth);
  return std::nullopt;
}

}  // namespace temprix
