#pragma once
#include <vector>

#include "ui/click_area.h"

namespace temprix {

struct Program;

// Clears the work area and draws the number boxes, the buttons and the mouse legend.
void DrawQuickEntryScreen(Program& p);
// The four number boxes of currentGroup: a marked word's box as a pressed button with its
// shadow, the others flat.
void DrawNumberBoxes(Program& p);
// The help and instructions box; the caller draws the screen again afterwards.
void ShowQuickEntryHelp(Program& p);
// The screen's click areas: the number boxes and the buttons.
void AddQuickEntryAreas(std::vector<ClickArea>& areas);

}  // namespace temprix
