/*
 * Draws a filled box with a shadow, switching colours between the box and shadow cells.
 */
#include "shell/draw_box.h"

#include <string>

#include "shell/colors.h"
#include "shell/frame.h"
#include "shell/program.h"

namespace temprix {

namespace {
struct BoxChars {
  char v, h, tl, tr, bl, br;
};
constexpr BoxChars kSingle{'\xB3', '\xC4', '\xDA', '\xBF', '\xC0', '\xD9'};
constexpr BoxChars kDouble{'\xBA', '\xCD', '\xC9', '\xBB', '\xC8', '\xBC'};
constexpr char kFullBlock = '\xDB';
constexpr char kUpperHalf = '\xDF';
}  // namespace

void DrawBox(Program& p, int left, int top, int right, int bottom, int style) {
  // Style 2 gives double lines; other values give single ones.
  const BoxChars& c = style == 2 ? kDouble : kSingle;
  TextScreen& s = p.host.Screen();
  int inner = right - left - 1;
  TextOnHighlight(p);
  // The text ends at column right, which leaves the cursor on column right + 1, where the shadow
  // block of the rows below goes. Since inner is a string length, right must be greater than left.
  WriteAt(p, top, left, std::string(1, c.tl) + std::string(inner, c.h) + c.tr);
  for (int r = top + 1; r <= bottom - 1; ++r) {
    WriteAt(p, r, left, std::string(1, c.v) + std::string(inner, ' ') + c.v);
    BlackOnHighlight(p);
    s.PrintLine(std::string(1, kFullBlock));
    TextOnHighlight(p);
  }
  WriteAt(p, bottom, left, std::string(1, c.bl) + std::string(inner, c.h) + c.br);
  BlackOnHighlight(p);
  s.PrintLine(std::string(1, kFullBlock));
  BlackOnBack(p);
  // For a box from column 21 to 55 this covers columns 23 to 56.
  WriteAt(p, bottom + 1, left + 2, std::string(right - left, kUpperHalf));
  TextOnBack(p);
  s.Locate(bottom + 2, 1);
}

}  // namespace temprix
