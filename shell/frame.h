#pragma once
#include <string_view>

namespace temprix {

struct Program;

// Writes text at a 1-based position in the current colours.
void WriteAt(Program& p, int row, int col, std::string_view text);
// WriteAt, then the cursor moves to the start of the next row.
void WriteLineAt(Program& p, int row, int col, std::string_view text);

void DrawMainFrame(Program& p);
void UpdateStatusPanel(Program& p);
void ShowPanelTitle(Program& p);
void ShowBusyIndicator(Program& p);
void ClearWorkArea(Program& p);
// The panel clock, refreshed by the input wait.
void ShowPanelTime(Program& p);

}  // namespace temprix
