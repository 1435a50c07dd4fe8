#pragma once
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/text_screen.h"

namespace temprix {

// One character cell of a picture drawn with characters: its glyph as UTF-8 and its
// VGA colours.
struct PictureCell {
  std::string glyph;
  int fg = 15;
  int bg = 1;
  bool operator==(const PictureCell&) const = default;
};

// The graphics mode drawn into the 80x25 text cells with braille characters: a cell
// stands for 4x8 pixels and each of its 2x4 dots for 2x2 of them, lit where any of the
// four is. What was printed on the 40x25 text grid is shown as text instead, from the
// first of the two cells under its first character, the rest of the printed cells blank.
// Cells row by row, 80 to a row.
std::vector<PictureCell> BrailleCells(const Graphics& g);
// One cell (1-based) from its pixels alone, where no text was printed over it.
PictureCell BrailleCellAt(const Graphics& g, int row, int col);
// The same for the cell rows first to last (1-based) only, written into `cells`, which holds
// a whole picture: a pass that changed a few pixel rows is converted in those rows alone.
void UpdateBrailleRows(const Graphics& g, int first, int last, std::vector<PictureCell>& cells);
// One cell row (1-based) into the 80 cells `cells` points at.
void BrailleRow(const Graphics& g, int row, PictureCell* cells);

}  // namespace temprix
