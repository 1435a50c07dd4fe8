#pragma once
#include <vector>

#include "ui/click_area.h"

namespace temprix {

struct Program;

// The fixed parts of the word-group screen: the boxes, the panel's dividers, the labels.
void DrawGroupScreen(Program& p);
// The four words of the group in memory with the marks of currentGroup.
void ShowWordPanel(Program& p);
// The screen's click areas: its buttons, and each word's row of the panel.
void AddWordGroupAreas(std::vector<ClickArea>& areas);

}  // namespace temprix
