#include "platform/terminal_writer.h"

#include <algorithm>

#include "platform/ascii_glyphs.h"
#include "platform/cp437.h"
#include "platform/vga_palette.h"

namespace temprix {

namespace {

constexpr int kRows = TextScreen::kRows;
constexpr int kCols = TextScreen::kCols;
// Unchanged cells between two changed ones are written again rather than jumped over when
// there are at most this many: a cursor move costs more bytes.
constexpr int kLongestBridge = 3;

int Index(int row, int col) {
  return (row - 1) * kCols + (col - 1);
}

int Luma(int vga) {
  Rgb c = VgaColor(vga);
  return 299 * c.r + 587 * c.g + 114 * c.b;
}

void AppendNumber(std::string& out, int v) {
  out += std::to_string(v);
}

}  // namespace

TerminalFrame TerminalFrame::Of(const TextScreen& screen, const MouseDriver& mouse) {
  TerminalFrame f;
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) f.At(r, c) = screen.At(r, c);
  }
  f.cursorRow = screen.CursorRow();
  f.cursorCol = screen.CursorCol();
  f.cursorShape = screen.GetCursorShape();
  f.border = screen.Border() & 15;
  if (mouse.CursorVisible()) {
    Cell& cell =
        f.At(std::clamp(mouse.CursorRow(), 1, kRows), std::clamp(mouse.CursorColumn(), 1, kCols));
    std::uint8_t fg = cell.fg & 15;
    cell.fg = cell.bg & 15;
    cell.bg = fg;
  }
  return f;
}

TerminalWriter::TerminalWriter(WriterStyle style) : style_(style) {
  for (int i = 0; i < 256; ++i) {
    auto code = static_cast<std::uint8_t>(i);
    if (style_.unicode) {
      AppendUtf8(glyphs_[code], Cp437ToUnicode(code));
    } else {
      glyphs_[code] = std::string(1, Cp437ToAscii(code));
    }
  }
  for (int vga = 0; vga < 16; ++vga) {
    fgParams_[static_cast<std::size_t>(vga)] = ColorParams(vga, false);
    bgParams_[static_cast<std::size_t>(vga)] = ColorParams(vga, true);
  }
}

void TerminalWriter::Invalidate() {
  valid_ = false;
  pen_.reset();
  at_.reset();
  cursorVisible_.reset();
  cursorShape_.reset();
}

void TerminalWriter::SetWindow(int rows, int cols) {
  if (rows <= 0 || cols <= 0) rows = kRows, cols = kCols;
  if (rows == windowRows_ && cols == windowCols_) return;
  windowRows_ = rows;
  windowCols_ = cols;
  top_ = std::max(0, (rows - kRows) / 2);
  left_ = std::max(0, (cols - kCols) / 2);
  shownRows_ = std::min(rows, kRows);
  surround_ = rows > kRows || cols > kCols;
  Invalidate();
}

std::string TerminalWriter::CellBytes(int row, int col, const Cell& cell) const {
  std::string out;
  if (row > shownRows_) return out;
  AppendCursorTo(out, row + top_, col + left_);
  Pen pen = PenFor(cell);
  out += "\x1b[0";
  if (pen.fg >= 0) out += ';' + fgParams_[static_cast<std::size_t>(pen.fg)];
  if (pen.bg >= 0) out += ';' + bgParams_[static_cast<std::size_t>(pen.bg)];
  if (pen.blink) out += ";5";
  if (pen.reverse) out += ";7";
  out += 'm';
  out += glyphs_[cell.ch];
  return out;
}

std::pair<int, int> TerminalWriter::ToWindow(int row, int col) const {
  return {std::clamp(row, 1, shownRows_) + top_, std::clamp(col, 1, kCols) + left_};
}

void TerminalWriter::AppendCursorTo(std::string& out, int row, int col) {
  out += "\x1b[";
  if (row != 1 || col != 1) {
    AppendNumber(out, row);
    if (col != 1) {
      out += ';';
      AppendNumber(out, col);
    }
  }
  out += 'H';
}

bool TerminalWriter::Changed(const TerminalFrame& frame, int index) const {
  return !valid_ ||
         shown_[static_cast<std::size_t>(index)] != frame.cells[static_cast<std::size_t>(index)];
}

TerminalWriter::Pen TerminalWriter::PenFor(const Cell& cell) const {
  Pen pen;
  int fg = cell.fg & 15;
  int bg = cell.bg & 15;
  pen.blink = (cell.fg & 16) != 0;
  if (style_.depth == ColorDepth::None) {
    // Without colour, a light background on a dark foreground (the mouse cursor, a
    // highlight) is shown in reverse video.
    pen.reverse = Luma(bg) > Luma(fg);
  } else {
    pen.fg = fg;
    pen.bg = bg;
  }
  return pen;
}

std::string TerminalWriter::ColorParams(int vga, bool background) const {
  std::string out;
  switch (style_.depth) {
    case ColorDepth::TrueColor: {
      Rgb c = VgaColor(vga);
      out += background ? "48;2;" : "38;2;";
      AppendNumber(out, c.r);
      out += ';';
      AppendNumber(out, c.g);
      out += ';';
      AppendNumber(out, c.b);
      break;
    }
    case ColorDepth::Xterm256:
      out += background ? "48;5;" : "38;5;";
      AppendNumber(out, NearestXterm256OfVga(vga));
      break;
    case ColorDepth::Ansi16:
    case ColorDepth::None:
      AppendNumber(
          out, (IsBright(vga) ? (background ? 100 : 90) : (background ? 40 : 30)) + AnsiColor(vga));
      break;
  }
  return out;
}

void TerminalWriter::AppendPen(std::string& out, const Pen& pen) {
  if (pen_ && *pen_ == pen) return;
  std::string params;
  auto add = [&params] {
    if (!params.empty()) params += ';';
  };
  Pen from;
  if (!pen_) {
    params = "0";
  } else {
    from = *pen_;
  }
  if (pen.fg != from.fg) add(), params += pen.fg < 0 ? "39" : fgParams_[pen.fg];
  if (pen.bg != from.bg) add(), params += pen.bg < 0 ? "49" : bgParams_[pen.bg];
  if (pen.blink != from.blink) add(), params += pen.blink ? "5" : "25";
  if (pen.reverse != from.reverse) add(), params += pen.reverse ? "7" : "27";
  out += "\x1b[";
  out += params;
  out += 'm';
  pen_ = pen;
}

std::optional<Cell> TerminalWriter::ClearCell(const TerminalFrame& frame) const {
  // The blank most cells are: a space whose colours the erase can give (no blink, and no
  // reverse video, which terminals do not erase with).
  std::array<int, 16 * 16> count{};
  int best = -1, bestCount = 0;
  for (const Cell& cell : frame.cells) {
    if (cell.ch != ' ' || cell.fg > 15 || cell.bg > 15 || PenFor(cell).reverse) continue;
    int key = cell.fg * 16 + cell.bg;
    if (++count[static_cast<std::size_t>(key)] > bestCount) {
      best = key;
      bestCount = count[static_cast<std::size_t>(key)];
    }
  }
  if (best < 0) return std::nullopt;
  return Cell{' ', static_cast<std::uint8_t>(best / 16), static_cast<std::uint8_t>(best % 16)};
}

void TerminalWriter::ClearFor(std::string& out, const TerminalFrame& frame) {
  // Erasing takes the background of the pen in force, so the screen is cleared in the
  // commonest blank, and only the other cells need writing.
  // Around a screen in a larger window the erase gives the border colour, and every cell
  // of the screen is written after it.
  // Without the erase in the pen's background the clear leaves nothing of any colour, and
  // every cell is written.
  const bool erases = style_.backColorErase;
  std::optional<Cell> blank = PaintsSurround() || !erases ? std::nullopt : ClearCell(frame);
  out += "\x1b[0m";
  pen_ = Pen{};
  if (PaintsSurround() && erases) {
    AppendPen(out, Pen{-1, frame.border, false, false});
  } else if (blank) {
    AppendPen(out, PenFor(*blank));
  }
  out += "\x1b[H\x1b[2J";
  at_.reset();
  if (top_ == 0 && left_ == 0) at_ = std::pair{1, 1};
  if (PaintsSurround()) {
    if (!erases) WriteSurround(out, frame.border);
    shownBorder_ = frame.border;
  }
  // A cell no frame holds, where the erase gave nothing known.
  shown_.fill(blank.value_or(Cell{0, 0xFF, 0xFF}));
  valid_ = true;
}

bool TerminalWriter::PaintsSurround() const {
  return surround_ && style_.depth != ColorDepth::None;
}

void TerminalWriter::WriteSurround(std::string& out, int border) {
  AppendPen(out, Pen{-1, border, false, false});
  const int right = windowCols_ - left_ - kCols;  // columns right of the screen
  auto blanks = [&](int row, int col, int count) {
    if (count <= 0) return;
    AppendCursorTo(out, row, col);
    out.append(static_cast<std::size_t>(count), ' ');
  };
  for (int row = 1; row <= windowRows_; ++row) {
    if (row <= top_ || row > top_ + shownRows_) {
      blanks(row, 1, windowCols_);
    } else {
      blanks(row, 1, left_);
      blanks(row, left_ + kCols + 1, right);
    }
  }
  at_.reset();
}

bool TerminalWriter::CheaperFromAClear(const TerminalFrame& frame) const {
  // The clear would spare no cell of the screen.
  if (PaintsSurround() || !style_.backColorErase) return false;
  // A clear costs a few bytes of its own, and each cell it spares costs one at least; a
  // frame that changes a few hundred cells or fewer is never worth it.
  constexpr int kClearCost = 16;
  constexpr int kWorthALook = TerminalFrame::kCells / 4;
  int changed = 0;
  for (int i = 0; i < TerminalFrame::kCells; ++i) changed += Changed(frame, i);
  if (changed < kWorthALook) return false;
  std::optional<Cell> blank = ClearCell(frame);
  if (!blank) return false;
  int notBlank = 0;
  for (const Cell& cell : frame.cells) notBlank += cell != *blank;
  return notBlank + kClearCost < changed;
}

std::string TerminalWriter::Render(const TerminalFrame& frame) {
  std::string out;
  // The surround takes the border colour: a new one paints the whole window again.
  if (PaintsSurround() && frame.border != shownBorder_) valid_ = false;
  if (!valid_ || CheaperFromAClear(frame)) ClearFor(out, frame);
  for (int row = 1; row <= shownRows_; ++row) {
    int col = 1;
    while (col <= kCols) {
      if (!Changed(frame, Index(row, col))) {
        ++col;
        continue;
      }
      if (at_ != std::pair{row, col}) AppendCursorTo(out, row + top_, col + left_);
      bool singleBytes = true;
      int c = col;
      while (c <= kCols) {
        if (!Changed(frame, Index(row, c))) {
          int next = c;
          while (next <= kCols && next - c < kLongestBridge && !Changed(frame, Index(row, next))) {
            ++next;
          }
          if (next > kCols || !Changed(frame, Index(row, next))) break;
          bool cheap = true;
          for (int g = c; g < next && cheap; ++g) {
            const Cell& cell = frame.cells[static_cast<std::size_t>(Index(row, g))];
            cheap = glyphs_[cell.ch].size() == 1 && pen_ && PenFor(cell) == *pen_;
          }
          if (!cheap) break;
        }
        auto index = static_cast<std::size_t>(Index(row, c));
        const Cell& cell = frame.cells[index];
        AppendPen(out, PenFor(cell));
        const std::string& glyph = glyphs_[cell.ch];
        out += glyph;
        singleBytes = singleBytes && glyph.size() == 1;
        shown_[index] = cell;
        ++c;
      }
      // Only a run of plain ASCII surely leaves the cursor just after it; past column 80
      // it waits for a wrap that may or may not come.
      if (singleBytes && c <= kCols) {
        at_ = std::pair{row, c};
      } else {
        at_.reset();
      }
      col = c;
    }
  }
  valid_ = true;
  AppendCursor(out, frame);
  return out;
}

void TerminalWriter::AppendCursor(std::string& out, const TerminalFrame& frame) {
  if (frame.cursorShape == CursorShape::Hidden) {
    if (cursorVisible_ != false) out += "\x1b[?25l";
    cursorVisible_ = false;
    return;
  }
  if (style_.cursorShapes && cursorShape_ != frame.cursorShape) {
    // Blinking, as the text-mode cursor did.
    out += frame.cursorShape == CursorShape::Block ? "\x1b[1 q" : "\x1b[3 q";
    cursorShape_ = frame.cursorShape;
  }
  std::pair target{std::clamp(frame.cursorRow, 1, shownRows_),
                   std::clamp(frame.cursorCol, 1, kCols)};
  if (at_ != target) AppendCursorTo(out, target.first + top_, target.second + left_);
  at_ = target;
  if (cursorVisible_ != true) out += "\x1b[?25h";
  cursorVisible_ = true;
}

}  // namespace temprix
