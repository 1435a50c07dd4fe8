#include "platform/graphics_output.h"

#include <algorithm>

#include "platform/braille_picture.h"
#include "platform/graphics_image.h"
#include "platform/sixel_image.h"
#include "platform/text_screen.h"
#include "platform/vga_palette.h"

namespace temprix {

namespace {

// The cell size in pixels that SixelScale uses when the terminal's size is not fully known.
constexpr int kAssumedCellWidth = 8, kAssumedCellHeight = 16;

// The SGR parameter that sets a VGA colour at the terminal's colour depth.
std::string ColorParam(ColorDepth depth, int vga, bool background) {
  Rgb c = VgaColor(vga);
  switch (depth) {
    case ColorDepth::TrueColor:
      return std::string(background ? "48" : "38") + ";2;" + std::to_string(c.r) + ";" +
             std::to_string(c.g) + ";" + std::to_string(c.b);
    case ColorDepth::Xterm256:
      return std::string(background ? "48" : "38") + ";5;" +
             std::to_string(NearestXterm256OfVga(vga));
    case ColorDepth::Ansi16:
      // Bright colours lie 60 above the plain ones, so the foreground base 30 becomes 90 and the
      // background base 40 becomes 100.
      return std::to_string((background ? 40 : 30) + (IsBright(vga) ? 60 : 0) + AnsiColor(vga));
    case ColorDepth::None:
      break;
  }
  return {};
}

std::string Sgr(ColorDepth depth, int fg, int bg) {
  if (depth == ColorDepth::None) return "\x1b[0m";
  // The leading 0 resets earlier attributes, so each sequence is complete whatever was set before
  // it.
  return "\x1b[0;" + ColorParam(depth, fg, false) + ";" + ColorParam(depth, bg, true) + "m";
}

// The SGR of every pair of VGA colours at one depth, made as they are first asked for: the
// nearest of 256 colours is a search, and a picture changes colour hundreds of times.
class SgrTable {
 public:
  explicit SgrTable(ColorDepth depth) : depth_(depth) {}
  const std::string& operator()(int fg, int bg) {
    std::string& sgr = table_[static_cast<std::size_t>((fg & 15) * 16 + (bg & 15))];
    // An empty entry means not made yet. Sgr gives at least a reset, even without colour, so a
    // finished entry is never empty. Colours 15 on 1 are kept at 15 * 16 + 1 = 241.
    if (sgr.empty()) sgr = Sgr(depth_, fg & 15, bg & 15);
    return sgr;
  }

 private:
  ColorDepth depth_;
  std::array<std::string, 256> table_;
};

void AppendCursorTo(std::string& out, int row, int col) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

// Where the text screen stands in the window, which the picture takes: in the middle of a
// larger one, as the text screen does.
struct Place {
  int top = 0, left = 0;  // window rows above it and columns left of it
};
Place PlaceIn(const GraphicsDisplay& display) {
  return {std::max(0, (display.rows - TextScreen::kRows) / 2),
          std::max(0, (display.cols - TextScreen::kCols) / 2)};
}

// Hidden cursor, the window cleared in the background colour; a terminal without
// background-colour erase gets the window's blanks written (the picture's cells are written
// in any case).
std::string Start(const Graphics& g, const GraphicsDisplay& display) {
  std::string out =
      "\x1b[?25l" + Sgr(display.depth, g.VgaColorOf(3), g.VgaColorOf(0)) + "\x1b[H\x1b[2J";
  if (!display.backColorErase) {
    const int rows = display.rows > 0 ? display.rows : TextScreen::kRows;
    const int cols = display.cols > 0 ? display.cols : TextScreen::kCols;
    for (int row = 1; row <= rows; ++row) {
      AppendCursorTo(out, row, 1);
      out.append(static_cast<std::size_t>(cols), ' ');
    }
  }
  return out;
}

std::string BrailleBytes(const Graphics& g, const std::vector<PictureCell>& cells,
                         const GraphicsDisplay& display) {
  const ColorDepth depth = display.depth;
  const Place place = PlaceIn(display);
  std::string out = Start(g, display);
  SgrTable sgr(depth);
  int fg = -1, bg = -1;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    AppendCursorTo(out, row + place.top, 1 + place.left);
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const PictureCell& cell =
          cells[static_cast<std::size_t>((row - 1) * TextScreen::kCols + col - 1)];
      if (cell.fg != fg || cell.bg != bg) {
        out += sgr(cell.fg, cell.bg);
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
  std::string out = Start(g, display);
  // Centred on the text screen's place where the cell size is known.
  const Place place = PlaceIn(display);
  int row = 1 + place.top, col = 1 + place.left;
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

// The cells marked changed, each run of them positioned absolutely, the colours set only
// where they change.
std::string BrailleChanges(const std::vector<PictureCell>& now, const std::vector<bool>& changed,
                           ColorDepth depth, Place place) {
  std::string out;
  SgrTable sgr(depth);
  int fg = -1, bg = -1;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    bool inRun = false;
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      auto i = static_cast<std::size_t>((row - 1) * TextScreen::kCols + col - 1);
      if (!changed[i]) {
        inRun = false;
        continue;
      }
      if (!inRun) AppendCursorTo(out, row + place.top, col + place.left);
      inRun = true;
      if (now[i].fg != fg || now[i].bg != bg) {
        out += sgr(now[i].fg, now[i].bg);
        fg = now[i].fg, bg = now[i].bg;
      }
      out += now[i].glyph;
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> GraphicsPainter::Bytes(const Graphics& g,
                                                  const GraphicsDisplay& display) {
  std::array<int, 4> colors{};
  for (int v = 0; v < 4; ++v) colors[static_cast<std::size_t>(v)] = g.VgaColorOf(v);
  bool braille = !(display.sixel && SixelEncoderAvailable()) && display.unicode;
  if (!braille || shown_.empty() || depth_ != display.depth || colors != colors_) {
    std::optional<std::string> bytes;
    shown_.clear();
    if (braille) {
      shown_ = BrailleCells(g);
      bytes = BrailleBytes(g, shown_, display);
    } else {
      bytes = GraphicsBytes(g, display);
    }
    depth_ = display.depth;
    colors_ = colors;
    pixels_ = g.Pixels();
    for (int row = 1; row <= Graphics::kTextRows; ++row) {
      for (int col = 1; col <= Graphics::kTextCols; ++col) {
        text_[static_cast<std::size_t>((row - 1) * Graphics::kTextCols + col - 1)] =
            g.TextAt(row, col);
      }
    }
    return bytes;
  }
  // Only the cell rows whose pixels or printed text changed are converted again, and only
  // the cells that then differ from what is shown are sent.
  constexpr int kPixelRowsPerCell = Graphics::kHeight / TextScreen::kRows;
  constexpr int kPixelColumnsPerCell = Graphics::kWidth / TextScreen::kCols;
  const auto& pixels = g.Pixels();
  std::vector<bool> changed(shown_.size(), false);
  auto take = [&](std::size_t i, PictureCell&& cell) {
    if (cell == shown_[i]) return;
    shown_[i] = std::move(cell);
    changed[i] = true;
  };
  std::vector<PictureCell> rowCells(TextScreen::kCols);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    bool textChanged = false, hasText = false;
    for (int col = 1; col <= Graphics::kTextCols; ++col) {
      char& was = text_[static_cast<std::size_t>((row - 1) * Graphics::kTextCols + col - 1)];
      char is = g.TextAt(row, col);
      textChanged = textChanged || was != is;
      hasText = hasText || is != 0;
      was = is;
    }
    auto rowStart = static_cast<std::ptrdiff_t>((row - 1) * kPixelRowsPerCell * Graphics::kWidth);
    auto rowEnd = rowStart + kPixelRowsPerCell * Graphics::kWidth;
    bool pixelsChanged =
        !std::equal(pixels.begin() + rowStart, pixels.begin() + rowEnd, pixels_.begin() + rowStart);
    if (!textChanged && !pixelsChanged) continue;
    auto first = static_cast<std::size_t>((row - 1) * TextScreen::kCols);
    // Printed text decides its whole row's cells; elsewhere each cell stands for itself.
    if (hasText || textChanged) {
      BrailleRow(g, row, rowCells.data());
      for (int col = 0; col < TextScreen::kCols; ++col) {
        take(first + static_cast<std::size_t>(col),
             std::move(rowCells[static_cast<std::size_t>(col)]));
      }
      continue;
    }
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      bool cellChanged = false;
      for (int y = 0; y < kPixelRowsPerCell && !cellChanged; ++y) {
        auto at = rowStart + static_cast<std::ptrdiff_t>(y * Graphics::kWidth +
                                                         (col - 1) * kPixelColumnsPerCell);
        cellChanged = !std::equal(pixels.begin() + at, pixels.begin() + at + kPixelColumnsPerCell,
                                  pixels_.begin() + at);
      }
      if (cellChanged) {
        take(first + static_cast<std::size_t>(col - 1), BrailleCellAt(g, row, col));
      }
    }
  }
  pixels_ = pixels;
  return BrailleChanges(shown_, changed, display.depth, PlaceIn(display));
}

int SixelScale(const GraphicsDisplay& display) {
  int cellWidth = kAssumedCellWidth, cellHeight = kAssumedCellHeight;
  if (display.cols > 0 && display.rows > 0 && display.pixelWidth > 0 && display.pixelHeight > 0) {
    cellWidth = display.pixelWidth / display.cols;
    cellHeight = display.pixelHeight / display.rows;
  }
  int width = TextScreen::kCols * cellWidth, height = (TextScreen::kRows - 1) * cellHeight;
  // The largest whole scale that fits both ways: an area of 1000 x 500 allows 1000 / 320 = 3
  // across but 500 / 240 = 2 down, so 2.
  int scale = std::min(width / Graphics::kWidth, height / (Graphics::kHeight * 6 / 5));
  // An area too small for the picture gives 0, which is raised to 1, so the image may then be
  // larger than the area.
  return std::clamp(scale, 1, 4);
}

std::optional<std::string> GraphicsBytes(const Graphics& g, const GraphicsDisplay& display) {
  if (display.sixel && SixelEncoderAvailable()) {
    if (auto bytes = SixelBytes(g, display)) return bytes;
  }
  if (display.unicode) return BrailleBytes(g, BrailleCells(g), display);
  return std::nullopt;
}

}  // namespace temprix
