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

// The cells that differ from what the terminal shows, each run of them positioned
// absolutely, the colours set only where they change.
std::string BrailleChanges(const std::vector<PictureCell>& shown,
                           const std::vector<PictureCell>& now, ColorDepth depth) {
  std::string out;
  int fg = -1, bg = -1;
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    bool inRun = false;
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      auto i = static_cast<std::size_t>((row - 1) * TextScreen::kCols + col - 1);
      if (now[i] == shown[i]) {
        inRun = false;
        continue;
      }
      if (!inRun) AppendCursorTo(out, row, col);
      inRun = true;
      if (now[i].fg != fg || now[i].bg != bg) {
        out += Sgr(depth, now[i].fg, now[i].bg);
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
    std::optional<std::string> bytes = GraphicsBytes(g, display);
    shown_.clear();
    if (bytes && braille) shown_ = BrailleCells(g);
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
  // Only the cell rows whose pixels or printed text changed are converted again.
  constexpr int kPixelRowsPerCell = Graphics::kHeight / TextScreen::kRows;
  std::vector<PictureCell> now = shown_;
  const auto& pixels = g.Pixels();
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    auto from = static_cast<std::size_t>((row - 1) * kPixelRowsPerCell * Graphics::kWidth);
    auto size = static_cast<std::size_t>(kPixelRowsPerCell * Graphics::kWidth);
    bool changed = !std::equal(pixels.begin() + static_cast<std::ptrdiff_t>(from),
                               pixels.begin() + static_cast<std::ptrdiff_t>(from + size),
                               pixels_.begin() + static_cast<std::ptrdiff_t>(from));
    for (int col = 1; col <= Graphics::kTextCols; ++col) {
      char& was = text_[static_cast<std::size_t>((row - 1) * Graphics::kTextCols + col - 1)];
      if (was != g.TextAt(row, col)) changed = true;
      was = g.TextAt(row, col);
    }
    if (changed) UpdateBrailleRows(g, row, row, now);
  }
  pixels_ = pixels;
  std::string out = BrailleChanges(shown_, now, display.depth);
  shown_ = std::move(now);
  return out;
}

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
