/*
 * Paints a shadowed box row by row onto a text screen, changing palette roles as it moves between
 * the box and its shadow. DrawBoxWith does the drawing through the abstract palette, and DrawBox
 * hands it one that forwards to the configured colours.
 */
#include "ui/draw_box.h"

#include <string>

#include "ui/colors.h"

namespace temprix {

namespace {

struct BoxChars {
  char v, h, tl, tr, bl, br;
};
constexpr BoxChars kSingle{'\xB3', '\xC4', '\xDA', '\xBF', '\xC0', '\xD9'};
constexpr BoxChars kDouble{'\xBA', '\xCD', '\xC9', '\xBB', '\xC8', '\xBC'};
constexpr char kFullBlock = '\xDB';
constexpr char kUpperHalf = '\xDF';

// TEMPRIX's colour scheme over the configured colours.
class ConfiguredPalette final : public BoxPalette {
 public:
  explicit ConfiguredPalette(ScreenContext ui) : ui_(ui) {}
  void TextOnHighlight() override { temprix::TextOnHighlight(ui_); }
  void BlackOnHighlight() override { temprix::BlackOnHighlight(ui_); }
  void BlackOnBack() override { temprix::BlackOnBack(ui_); }
  void TextOnBack() override { temprix::TextOnBack(ui_); }

 private:
  ScreenContext ui_;
};

}  // namespace

void DrawBoxWith(TextScreen& s, BoxPalette& palette, int left, int top, int right, int bottom,
                 int style) {
  // Any style other than 2 gets single lines.
  const BoxChars& c = style == 2 ? kDouble : kSingle;
  // Cells between the borders: left 10 and right 20 give 9. The right column must exceed the left,
  // as a negative count would become a huge string length.
  int inner = right - left - 1;
  palette.TextOnHighlight();
  s.Locate(top, left);
  s.Print(std::string(1, c.tl) + std::string(inner, c.h) + c.tr);
  for (int r = top + 1; r <= bottom - 1; ++r) {
    s.Locate(r, left);
    s.Print(std::string(1, c.v) + std::string(inner, ' ') + c.v);
    palette.BlackOnHighlight();
    s.PrintLine(std::string(1, kFullBlock));
    palette.TextOnHighlight();
  }
  s.Locate(bottom, left);
  s.Print(std::string(1, c.bl) + std::string(inner, c.h) + c.br);
  palette.BlackOnHighlight();
  s.PrintLine(std::string(1, kFullBlock));
  palette.BlackOnBack();
  s.Locate(bottom + 1, left + 2);
  // With left 10 and right 20 this covers columns 12 to 21, ending under the side shadow.
  s.Print(std::string(right - left, kUpperHalf));
  palette.TextOnBack();
  s.Locate(bottom + 2, 1);
}

void DrawBox(ScreenContext ui, int left, int top, int right, int bottom, int style) {
  ConfiguredPalette palette(ui);
  DrawBoxWith(ui.host.Screen(), palette, left, top, right, bottom, style);
}

}  // namespace temprix
