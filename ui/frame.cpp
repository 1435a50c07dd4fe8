/*
 * Draws the screen frame: a status panel in rows 1 to 4 above a bordered work area in rows 5 to
 * 22, closed by row 23. DrawMainFrame clears the screen and lays down the borders, then fills the
 * panel through UpdateStatusPanel and ShowPanelTitle. The other panel and work area functions
 * write inside those borders, so they need the frame to be up already.
 */
#include "ui/frame.h"

#include <string>

#include "core/config/number_format.h"
#include "ui/colors.h"

namespace temprix {

namespace {

// One row of the frame: column 1, then the four panel cells with their separators.
std::string FrameRow(char left, char fill, char sep, char right) {
  std::string row(79, fill);
  row[0] = left;
  // Indexes count from 0, so the separators stand in screen columns 16, 57 and 68.
  row[15] = row[56] = row[67] = sep;
  row[78] = right;
  return row;
}

constexpr char kTL = '\xC9', kTR = '\xBB', kBL = '\xC8', kBR = '\xBC', kH = '\xCD', kV = '\xBA',
               kTDown = '\xCB', kTUp = '\xCA', kTRight = '\xCC', kTLeft = '\xB9';

}  // namespace

void WriteAt(ScreenContext ui, int row, int col, std::string_view text) {
  TextScreen& s = ui.host.Screen();
  s.Locate(row, col);
  s.Print(text);
}

void WriteLineAt(ScreenContext ui, int row, int col, std::string_view text) {
  TextScreen& s = ui.host.Screen();
  s.Locate(row, col);
  s.PrintLine(text);
}

void DrawMainFrame(ScreenContext ui, const TestRecord& test) {
  TextOnBack(ui);
  TextScreen& s = ui.host.Screen();
  s.Cls();
  WriteLineAt(ui, 1, 1, FrameRow(kTL, kH, kTDown, kTR));
  WriteLineAt(ui, 2, 1, FrameRow(kV, ' ', kV, kV));
  WriteLineAt(ui, 3, 1, FrameRow(kV, ' ', kV, kV));
  WriteLineAt(ui, 4, 1, FrameRow(kTRight, kH, kTUp, kTLeft));
  std::string side(79, ' ');
  side[0] = side[78] = kV;
  for (int r = 5; r <= 22; ++r) WriteLineAt(ui, r, 1, side);
  // The separator is the plain line here, because the panel's dividers already ended in row 4.
  WriteLineAt(ui, 23, 1, FrameRow(kBL, kH, kH, kBR));
  WriteLineAt(ui, 2, 3, "Word Group #");
  WriteLineAt(ui, 2, 61, "DATE");
  WriteLineAt(ui, 2, 72, "TIME");
  WriteLineAt(ui, 3, 58, ui.host.Time().Date());
  UpdateStatusPanel(ui, test);
  ShowPanelTitle(ui);
}

void UpdateStatusPanel(ScreenContext ui, const TestRecord& test) {
  // Twelve blanks cover columns 4 to 15 and stop short of the separator in column 16. A
  // testComplete other than 0 or 1 leaves the cell blank.
  WriteLineAt(ui, 3, 4, std::string(12, ' '));
  if (test.testComplete == 0) {
    WriteLineAt(ui, 3, 4, FormatNumber(test.currentGroup) + " of 40");
  }
  if (test.testComplete == 1) WriteLineAt(ui, 3, 5, "Complete");
  WriteLineAt(ui, 3, 20, std::string(37, ' '));
  // The name comes from a test file as it stands; it may be long, but it ends with its row.
  std::string name = "Name: " + test.takerName;
  WriteLineAt(ui, 3, 20, name.substr(0, TextScreen::kCols - 20 + 1));
}

void ShowPanelTitle(ScreenContext ui) {
  WriteLineAt(ui, 2, 18, std::string(37, ' '));
  WriteLineAt(ui, 2, 18, "         PERSONALITY TEMPRIX");
}

void ShowBusyIndicator(ScreenContext ui) {
  WriteLineAt(ui, 2, 18, std::string(37, ' '));
  BlinkOnBack(ui);
  WriteLineAt(ui, 2, 24, "WORKING");
  TextOnBack(ui);
  WriteLineAt(ui, 2, 32, "- Please Stand-by");
  // Presented at once so the message shows before the caller goes on. ShowPanelTitle blanks the
  // same 37 columns, which is how the title comes back.
  ui.host.Present();
}

void ClearWorkArea(ScreenContext ui) {
  // 77 blanks from column 2 end at column 78, sparing the borders in columns 1 and 79.
  for (int r = 5; r <= 22; ++r) WriteLineAt(ui, r, 2, std::string(77, ' '));
}

void ShowPanelTime(ScreenContext ui) {
  WriteAt(ui, 3, 70, ui.host.Time().Time());
}

}  // namespace temprix
