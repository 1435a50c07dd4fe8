/*
 * Draws an empty progress box and then fills it: both the percentage and the bar come from the
 * step's rounded share of progressTotal.
 */
#include "screens/printing/progress_box.h"

#include <algorithm>
#include <string>

#include "program/program.h"
#include "ui/colors.h"
#include "ui/frame.h"

namespace temprix {

namespace {

constexpr int kBarCells = 40;

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string RightAligned(int value, size_t width) {
  std::string digits = std::to_string(value);
  return digits.size() < width ? std::string(width - digits.size(), ' ') + digits : digits;
}

}  // namespace

// Adding half the denominator before dividing rounds halves up, with everything doubled to stay in
// whole numbers: 100 / 8 becomes 208 / 16 = 13. A denominator of zero or less gives 0 instead of a
// division by zero.
int RoundedShare(long long numerator, long long denominator) {
  if (denominator <= 0) return 0;
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

void ShowProgressBox(Program& p) {
  WriteLineAt(p, 22, 33, "Percent Complete");
  TextOnHighlight(p);
  WriteLineAt(p, 17, 16, "\xDA" + Repeat("\xC4", 46) + "\xBF");
  WriteLineAt(p, 18, 16, "\xB3   " + Repeat("\xB2", kBarCells) + "   \xB3");
  WriteLineAt(p, 19, 16, "\xB3   0                                     100  \xB3");
  WriteLineAt(p, 20, 16, "\xC0" + Repeat("\xC4", 46) + "\xD9");
  SetColors(p, 0, BackColor(p));
  WriteLineAt(p, 21, 16, "  " + Repeat("\xDF", 47));
  for (int row = 18; row <= 20; ++row) WriteLineAt(p, row, 64, "\xDB");
  TextOnBack(p);
}

void UpdateProgress(Program& p, int step) {
  int total = p.print.progressTotal;
  WriteLineAt(p, 22, 28, RightAligned(RoundedShare(100LL * step, total), 4));
  // Step 1 of 6 gives 7 cells; the clamp keeps a step beyond the total inside the frame.
  int cells = std::clamp(RoundedShare(1LL * kBarCells * step, total), 0, kBarCells);
  WriteLineAt(p, 18, 20, std::string(static_cast<size_t>(cells), '\xDB'));
}

}  // namespace temprix
