#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace temprix {

// One character cell of the 80x25 text screen: a code-page-437 code and its colours.
// fg 0-15 is the colour, 16-31 the same colour blinking; bg 0-7.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape { Hidden, Underline, Block };

// The text screen the programs draw on, with the PRINT/LOCATE/COLOR/CLS behaviour of the
// original console. Rendering to a real terminal happens elsewhere (Console).
class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  TextScreen();

  // Positions are 1-based (row, column), as everywhere in the programs.
  void Locate(int row, int col);
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
  CursorShape GetCursorShape() const { return cursorShape_; }

  // Writes code-page-437 text at the cursor and advances it; past column 80 the text wraps
  // to the next row. Control codes are written as their glyphs.
  void Print(std::string_view text);
  // Print followed by a line end: the cursor moves to column 1 of the next row; a line end
  // on row 24 or 25 scrolls rows 1 to 24 up by one, as the console's print area does.
  void PrintLine(std::string_view text);
  void NewLine();

  // Sets the colours used by later Print and Cls. A value the display cannot show (out of
  // range, or any colour on a display without colour) is refused: ColorRefused is thrown
  // and nothing changes.
  void SetColor(int fg, int bg);
  void SetColor(int fg, int bg, int border);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }
  int Border() const { return border_; }
  void SetColorCapable(bool capable) { colorCapable_ = capable; }
  bool ColorCapable() const { return colorCapable_; }

  // Clears the whole screen in the current colours; the cursor goes home.
  void Cls();

  const Cell& At(int row, int col) const { return cells_[Index(row, col)]; }
  void Put(int row, int col, Cell cell) { cells_[Index(row, col)] = cell; }
  // The characters of one row (1-based columns from..to), for tests and diagnostics.
  std::string RowText(int row, int fromCol = 1, int toCol = kCols) const;

  // Bumped by every change; lets the renderer skip unchanged frames cheaply.
  std::uint64_t Generation() const { return generation_; }

 private:
  static int Index(int row, int col) { return (row - 1) * kCols + (col - 1); }
  void ScrollPrintArea();

  std::array<Cell, kRows * kCols> cells_{};
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  int border_ = 0;
  bool colorCapable_ = true;
  CursorShape cursorShape_ = CursorShape::Underline;
  std::uint64_t generation_ = 0;
};

}  // namespace temprix
