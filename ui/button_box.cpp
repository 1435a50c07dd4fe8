/*
 * Draws buttons and turns the bracketed letter of a label or menu text into click areas. Both Add
 * functions append to the caller's list and pass over texts without such a letter, so frames get
 * no area.
 */
#include "ui/button_box.h"

#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"

namespace temprix {

void DrawButton(ScreenContext ui, const ButtonBox& b) {
  DrawBox(ui, b.left, b.top, b.right, b.bottom, b.style);
  TextOnHighlight(ui);
  WriteLineAt(ui, b.labelRow, b.labelCol, b.label);
  TextOnBack(ui);
}

namespace {
// The key a text names by the letter in brackets: "(B)egin" is B; empty when there is none.
std::string_view BracketedKey(std::string_view text) {
  // At least one character must follow the letter: "(B)" gives B, "(B" nothing. The result is a
  // view into the text, which must outlive it.
  size_t open = text.find('(');
  if (open == std::string_view::npos || open + 2 >= text.size()) return {};
  return text.substr(open + 1, 1);
}
}  // namespace

void AddMenuAreas(ClickMap map, const ButtonBox& box, std::span<const MenuItem> items,
                  std::vector<ClickArea>& areas) {
  for (const MenuItem& item : items) {
    std::string_view key = BracketedKey(item.text);
    if (key.empty()) continue;
    areas.push_back({map, item.row, item.row, box.left + 1, box.right - 1, key});
  }
}

void AddButtonAreas(ClickMap map, std::span<const ButtonBox> buttons,
                    std::vector<ClickArea>& areas) {
  for (const ButtonBox& b : buttons) {
    std::string_view key = BracketedKey(b.label);
    if (key.empty()) continue;
    areas.push_back({map, b.top + 1, b.bottom - 1, b.left + 1, b.right - 1, key, b.shownWhen});
  }
}

}  // namespace temprix
