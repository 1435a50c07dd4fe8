/*
 * Draws the frame shared by the program's screens and keeps its status panel up to date.
 * DrawMainFrame clears and redraws everything; the other functions rewrite just their own part,
 * blanking old text first where the new one may be shorter. Apart from DrawMainFrame and
 * ShowBusyIndicator they write in whatever colours are set when they are called.
 */
#include "shell/frame.h"

#include <string>

#include "shell/colors.h"
#include "shell/number_format.h"
#include "shell/program.h"

namespace temprix {

namespace {

// One row of the frame: column 1, then the four panel cells with their separators.
std::string FrameRow(char left, char fill, char sep, char right) {
  // The indexes count from 0, so the separators stand in columns 16, 57 and 68, between borders at
  // 1 and 79.
  std::string row(79, fill);
  row[0] = left;
  row[15] = row[56] = row[67] = sep;
  row[78] = right;
  return row;
}

constexpr char kTL = '\xC9', kTR = '\xBB', kBL = '\xC8', kBR = '\xBC', kH = '\xCD', kV = '\xBA',
               kTDown = '\xCB', kTUp = '\xCA', kTRight = '\xCC', kTLeft = '\xB9';

}  // namespace

void WriteAt(Program& p, int row, int col, std::string_view text) {
  TextScreen& s = p.host.Screen();
  s.Locate(row, col);
  s.Print(text);
}

void WriteLineAt(Program& p, int row, int col, std::string_view text) {
  TextScreen& s = p.host.Screen();
  s.Locate(row, col);
  s.PrintLine(text);
}

void DrawMainFrame(Program& p) {
  TextOnBack(p);
  TextScreen& s = p.host.Screen();
  s.Cls();
  WriteLineAt(p, 1, 1, FrameRow(kTL, kH, kTDown, kTR));
  WriteLineAt(p, 2, 1, FrameRow(kV, ' ', kV, kV));
  WriteLineAt(p, 3, 1, FrameRow(kV, ' ', kV, kV));
  WriteLineAt(p, 4, 1, FrameRow(kTRight, kH, kTUp, kTLeft));
  std::string side(79, ' ');
  side[0] = side[78] = kV;
  for (int r = 5; r <= 22; ++r) WriteLineAt(p, r, 1, side);
  WriteLineAt(p, 23, 1, FrameRow(kBL, kH, kH, kBR));
  WriteLineAt(p, 2, 3, "Word Group #");
  WriteLineAt(p, 2, 61, "DATE");
  WriteLineAt(p, 2, 72, "TIME");
  WriteLineAt(p, 3, 58, p.host.Time().Date());
  UpdateStatusPanel(p);
  ShowPanelTitle(p);
}

void UpdateStatusPanel(Program& p) {
  WriteLineAt(p, 3, 4, std::string(12, ' '));
  // A testComplete that is neither 0 nor 1 leaves the field blank.
  if (p.test.testComplete == 0) {
    WriteLineAt(p, 3, 4, FormatNumber(p.test.currentGroup) + " of 40");
  }
  if (p.test.testComplete == 1) WriteLineAt(p, 3, 5, "Complete");
  WriteLineAt(p, 3, 20, std::string(37, ' '));
  // The name comes from a test file as it stands; it may be long, but it ends with its row.
  std::string name = "Name: " + p.test.takerName;
  // Counts the cells from column 20 to the last one inclusive, 61 on a screen of 80 columns.
  WriteLineAt(p, 3, 20, name.substr(0, TextScreen::kCols - 20 + 1));
}

void ShowPanelTitle(Program& p) {
  WriteLineAt(p, 2, 18, std::string(37, ' '));
  WriteLineAt(p, 2, 18, "         PERSONALITY TEMPRIX");
}

void ShowBusyIndicator(Program& p) {
  WriteLineAt(p, 2, 18, std::string(37, ' '));
  // Blinking is on for this one word; the rest of the message is written in steady colours.
  BlinkOnBack(p);
  WriteLineAt(p, 2, 24, "WORKING");
  TextOnBack(p);
  WriteLineAt(p, 2, 32, "- Please Stand-by");
  p.host.Present();
}

void ClearWorkArea(Program& p) {
  // Columns 2 to 78 of rows 5 to 22: the side borders and the panel stay.
  for (int r = 5; r <= 22; ++r) WriteLineAt(p, r, 2, std::string(77, ' '));
}

void ShowPanelTime(Program& p) {
  WriteAt(p, 3, 70, p.host.Time().Time());
}

}  // namespace temprix
