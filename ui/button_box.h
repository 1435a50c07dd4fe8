#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "ui/click_area.h"
#include "ui/screen_context.h"

namespace temprix {

// A button: its box and its label, whose letter in brackets is its key ("(H)elp" is H). A
// box without a label is a frame and no button.
struct ButtonBox {
  int left, top, right, bottom, style;
  std::string_view label;
  int labelRow, labelCol;
  // For a button that is not always drawn: when its area counts.
  ClickCondition shownWhen = ClickCondition::None;
};

// Draws the box and, in the highlight colour, the label; afterwards the colour is text on
// back.
void DrawButton(ScreenContext ui, const ButtonBox& button);

// An item of a menu box: its text (or the start of it) at its place. The whole row inside
// the box is the area of the letter in the text's brackets.
struct MenuItem {
  int row, col;
  std::string_view text;
};

// The click areas of a menu box's items.
void AddMenuAreas(ClickMap map, const ButtonBox& box, std::span<const MenuItem> items,
                  std::vector<ClickArea>& areas);

// The click areas of the labelled buttons on a map: the inside of each box is its key.
void AddButtonAreas(ClickMap map, std::span<const ButtonBox> buttons,
                    std::vector<ClickArea>& areas);

}  // namespace temprix
