#include "shell/button_box.h"

namespace temprix {

void AddButtonAreas(ClickMap map, std::span<const ButtonBox> buttons,
                    std::vector<ClickArea>& areas) {
  for (const ButtonBox& b : buttons) {
    size_t open = b.label.find('(');
    if (open == std::string_view::npos || open + 2 >= b.label.size()) continue;
    areas.push_back(
        {map, b.top + 1, b.bottom - 1, b.left + 1, b.right - 1, b.label.substr(open + 1, 1)});
  }
}

}  // namespace temprix
