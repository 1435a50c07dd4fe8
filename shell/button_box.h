#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "shell/click_area.h"

namespace temprix {

// A button: its box and its label, whose letter in brackets is its key ("(H)elp" is H). A
// box without a label is a frame and no button.
struct ButtonBox {
  int left, top, right, bottom, style;
  std::string_view label;
  int labelRow, labelCol;
};

// The click areas of the labelled buttons on a map: the inside of each box is its key.
void AddButtonAreas(ClickMap map, std::span<const ButtonBox> buttons,
                    std::vector<ClickArea>& areas);

}  // namespace temprix
