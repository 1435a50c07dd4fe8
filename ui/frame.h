#pragma once
#include <string_view>

#include "core/test/test_record.h"
#include "ui/screen_context.h"

namespace temprix {

// Writes text at a 1-based position in the current colours.
void WriteAt(ScreenContext ui, int row, int col, std::string_view text);
// WriteAt, then the cursor moves to the start of the next row.
void WriteLineAt(ScreenContext ui, int row, int col, std::string_view text);

// The frame with its status panel, which shows the test in hand.
void DrawMainFrame(ScreenContext ui, const TestRecord& test);
void UpdateStatusPanel(ScreenContext ui, const TestRecord& test);
void ShowPanelTitle(ScreenContext ui);
void ShowBusyIndicator(ScreenContext ui);
void ClearWorkArea(ScreenContext ui);
// The panel clock, refreshed by the input wait.
void ShowPanelTime(ScreenContext ui);

}  // namespace temprix
