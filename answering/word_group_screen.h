#pragma once

namespace temprix {

struct Program;

// The fixed parts of the word-group screen: the boxes, the panel's dividers, the labels.
void DrawGroupScreen(Program& p);
// The four words of the group in memory with the marks of currentGroup.
void ShowWordPanel(Program& p);

}  // namespace temprix
