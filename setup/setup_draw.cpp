#include "setup/setup_draw.h"

#include <string>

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

void PutText(TextScreen& screen, int row, int col, std::string_view text) {
  screen.Locate(row, col);
  screen.Print(text);
}

void DrawSetupBox(TextScreen& s, SetupPalette& palette, int left, int top, int right, int bottom,
                  int style) {
  const BoxChars& c = style == 2 ? kDouble : kSingle;
  std::string rule(right - left - 1, c.h);
  palette.TextOnHighlight();
  PutText(s, top, left, c.tl + rule + c.tr);
  for (int r = top + 1; r < bottom; ++r) {
    palette.TextOnHighlight();
    PutText(s, r, left, c.v + std::string(right - left - 1, ' ') + c.v);
    palette.BlackOnHighlight();
    PutText(s, r, right + 1, std::string(1, kFullBlock));
  }
  palette.TextOnHighlight();
  PutText(s, bottom, left, c.bl + rule + c.br);
  palette.BlackOnHighlight();
  PutText(s, bottom, right + 1, std::string(1, kFullBlock));
  palette.BlackOnBack();
  PutText(s, bottom + 1, left + 2, std::string(right - left, kUpperHalf));
  palette.TextOnBack();
}

}  // namespace temprix
