#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/mouse_driver.h"
#include "platform/terminal_profile.h"
#include "platform/text_screen.h"

namespace temprix {

// What the terminal is to show: the cells (the mouse cursor already drawn in), the text
// cursor and its shape. Cell colours here are fg 0-31 (16 and up blinking) and bg 0-15.
struct TerminalFrame {
  static constexpr int kCells = TextScreen::kRows * TextScreen::kCols;
  std::array<Cell, kCells> cells{};
  int cursorRow = 1;
  int cursorCol = 1;
  CursorShape cursorShape = CursorShape::Underline;
  int border = 0;  // the overscan colour, shown around the screen in a larger window

  // The screen as the DOS text mode shows it: the mouse cursor, while shown, is the cell
  // under it with foreground and background swapped.
  static TerminalFrame Of(const TextScreen& screen, const MouseDriver& mouse);
  const Cell& At(int row, int col) const { return cells[(row - 1) * TextScreen::kCols + col - 1]; }
  Cell& At(int row, int col) { return cells[(row - 1) * TextScreen::kCols + col - 1]; }
  bool operator==(const TerminalFrame&) const = default;
};

struct WriterStyle {
  ColorDepth depth = ColorDepth::TrueColor;
  bool unicode = true;
  bool cursorShapes = true;
  // The terminal erases in the background in force; without it the clear leaves its default
  // colours, and every cell (the surround's included) is written after it.
  bool backColorErase = true;
};

// Turns frames into the bytes that bring a terminal from what it shows to the new frame.
//
// It keeps a copy of what the terminal shows and writes only the cells that changed, each
// run of them placed with an absolute cursor move (box characters are of ambiguous width,
// so a terminal may disagree with us about where a run ends) and with only the attributes
// that change from the cell before.
class TerminalWriter {
 public:
  explicit TerminalWriter(WriterStyle style);

  // The bytes from what is shown to `frame`. After construction and after Invalidate the
  // screen is cleared first and every cell written.
  std::string Render(const TerminalFrame& frame);
  // The terminal's contents, attributes and cursor are unknown (another program had it,
  // it was resized or resumed).
  void Invalidate();
  // The window the screen is shown in (0 when the terminal does not say: taken as 80x25).
  // In a larger window the screen stands in its middle with the border colour around it;
  // in a window of 24 rows the screen's last row is not shown.
  void SetWindow(int rows, int cols);
  int Top() const { return top_; }    // window rows above the screen
  int Left() const { return left_; }  // window columns left of it
  int ShownRows() const { return shownRows_; }
  // The bytes that draw one cell of the screen whatever the terminal's state (a cursor
  // move and every attribute): for a signal handler's last drawing. Nothing is remembered.
  std::string CellBytes(int row, int col, const Cell& cell) const;
  // Where a screen cell stands in the window (1-based), clamped to the rows shown.
  std::pair<int, int> ToWindow(int row, int col) const;

  // An absolute cursor move to a 1-based row and column.
  static void AppendCursorTo(std::string& out, int row, int col);

 private:
  struct Pen {
    int fg = -1, bg = -1;  // VGA colours; -1: the terminal's default
    bool blink = false;
    bool reverse = false;
    bool operator==(const Pen&) const = default;
  };
  Pen PenFor(const Cell& cell) const;
  void AppendPen(std::string& out, const Pen& pen);
  std::string ColorParams(int vga, bool background) const;
  void AppendCursor(std::string& out, const TerminalFrame& frame);
  bool Changed(const TerminalFrame& frame, int index) const;
  // The blank cell the screen is best cleared to for `frame`, if it has one.
  std::optional<Cell> ClearCell(const TerminalFrame& frame) const;
  // Clears the terminal to that blank: afterwards only the cells that differ are written.
  void ClearFor(std::string& out, const TerminalFrame& frame);
  // Whether a clear and the cells that are not blank cost less than the changed cells
  // (a screen cleared by the program, a new page mostly empty).
  bool CheaperFromAClear(const TerminalFrame& frame) const;
  // The window is larger than the screen, and the surround is painted in the border colour.
  bool PaintsSurround() const;
  // Writes the surround's blanks in the border colour, where the erase did not paint it.
  void WriteSurround(std::string& out, int border);

  WriterStyle style_;
  std::array<std::string, 256> glyphs_;
  std::array<std::string, 16> fgParams_, bgParams_;  // SGR parameters of each VGA colour
  bool valid_ = false;  // shown_, pen_ and the cursor state describe the terminal
  std::array<Cell, TerminalFrame::kCells> shown_{};
  std::optional<Pen> pen_;                 // attributes in force on the terminal
  std::optional<std::pair<int, int>> at_;  // where the terminal's cursor is
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> cursorShape_;
  int windowRows_ = TextScreen::kRows, windowCols_ = TextScreen::kCols;
  int top_ = 0, left_ = 0;
  int shownRows_ = TextScreen::kRows;
  bool surround_ = false;  // the window is larger than the screen
  int shownBorder_ = -1;   // the border colour painted around the screen
};

}  // namespace temprix
