/*
 * Draws buttons from ButtonBox records and makes click areas from the same records, so that a
 * button answers where it is drawn.
 */
#include "shell/button_box.h"

#include "shell/colors.h"
#include "shell/draw_box.h"
#include "shell/frame.h"

namespace temprix {

void DrawButton(ScreenContext ui, const ButtonBox& b) {
  DrawBox(ui, b.left, b.top, b.right, b.bottom, b.style);
  TextOnHighlight(ui);
  WriteLineAt(ui, b.labelRow, b.labelCol, b.label);
  TextOnBack(ui);
}

void AddButtonAreas(ClickMap map, std::span<const ButtonBox> buttons,
                    std::vector<ClickArea>& areas) {
  for (const ButtonBox& b : buttons) {
    size_t open = b.label.find('(');
    // The letter needs at least one character after it: "(H)" gives H, while "(H" and labels
    // without a bracket get no area.
    if (open == std::string_view::npos || open + 2 >= b.label.size()) continue;
    areas.push_back({map, b.top + 1, b.bottom - 1, b.left + 1, b.right - 1,
                     b.label.substr(open + 1, 1), b.shownWhen});
  }
}

}  // namespace temprix
