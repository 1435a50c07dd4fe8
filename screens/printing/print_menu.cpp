/*
 * Leads from the main menu into printing and out again. StartPrinting gets a file name where one
 * is needed, opens the output and hands over to PrintMenu, which waits for a key and either starts
 * a report, shows the help or leaves. One item table feeds both the drawing and the click areas,
 * so a moved row moves in both. Once the output is open, the ways from here to the main menu go
 * through EndPrinting.
 */
#include "screens/printing/print_menu.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "program/print_output.h"
#include "program/program.h"
#include "program/report_printing.h"
#include "screens/printing/print_reports.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/line_input.h"
#include "ui/question_box.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

constexpr ButtonBox kPrintMenuBox{18, 8, 61, 17, 2, {}, 0, 0};
// A line without a letter in brackets goes on the item above it.
constexpr MenuItem kPrintMenuItems[] = {
    {11, 27, "   (F)inal Score Sheet"},
    {13, 27, "(P)ersonality  Strengths &"},
    {14, 27, "     Weaknesses Chart"},
    {16, 27, "   (R)eturn To Main Menu"},
};
constexpr int kSeparatorRows[] = {10, 12, 15};

void DrawPrintMenu(Program& p) {
  const ButtonBox& box = kPrintMenuBox;
  DrawBox(p, box.left, box.top, box.right, box.bottom, box.style);
  TextOnHighlight(p);
  WriteLineAt(p, 9, 35, "PRINT MENU");
  for (const MenuItem& item : kPrintMenuItems) WriteLineAt(p, item.row, item.col, item.text);
  // Joins the box's sides: with edges at 18 and 61 there are 42 dashes between the two end pieces,
  // 44 characters in all.
  std::string separator =
      "\xC7" + std::string(static_cast<size_t>(box.right - box.left - 1), '\xC4') + "\xB6";
  for (int row : kSeparatorRows) WriteLineAt(p, row, box.left, separator);
  DrawButton(p, kPrintHelpButton);
}

}  // namespace

void AddPrintMenuAreas(std::vector<ClickArea>& areas) {
  // Kept outside the loop so that a line without a bracket takes the key before it: row 14 answers
  // to P from row 13. The first item therefore needs a bracket, or its key would be empty.
  std::string_view key;
  for (const MenuItem& item : kPrintMenuItems) {
    if (size_t open = item.text.find('('); open != std::string_view::npos) {
      key = item.text.substr(open + 1, 1);
    }
    // From inside the left edge through the right edge itself, as the menu always took them.
    areas.push_back(
        {kPrintMenuMap, item.row, item.row, kPrintMenuBox.left + 1, kPrintMenuBox.right, key});
  }
  AddButtonAreas(kPrintMenuMap, std::span(&kPrintHelpButton, 1), areas);
}

Next StartPrinting(Program& p) {
  if (PrintFileNameNeeded(p)) {
    AskPrintFileName(p);
    if (p.print.printNameExit) {
      // Taken back once acted on, so no later reader finds a stale exit.
      p.print.printNameExit = false;
      return {Screen::MainMenu};
    }
  }
  ClearWorkArea(p);
  // From here until the main menu, every failure shows the printer error screen.
  p.scope = ErrorScope::Printing;
  // Opened only after the scope is set, so that a failed open already counts as a printing
  // failure.
  OpenPrintOutput(p);
  return {Screen::PrintMenu};
}

Next PrintMenu(Program& p) {
  for (;;) {
    DrawPrintMenu(p);
    for (;;) {
      const Key k = WaitForInput(p, kPrintMenuMap);
      if (k == "F") return PrintScoreSheet(p);
      if (k == "P") return PrintPhraseChart(p);
      if (k == "R" || k == "\x1b") {
        EndPrinting(p);
        return {Screen::MainMenu};
      }
      // Help leaves the inner loop, as the menu must be drawn again; an unknown key just waits for
      // the next one.
      if (k == "H") break;
    }
    ShowPrintHelp(p);
    ClearWorkArea(p);
  }
}

namespace {
constexpr DialogueLine kPrintHelpLines[] = {
    {7, 5, "(F)inal Score Sheet.......Will Print A Listing Of All Words Indicating"},
    {8, 5, "                          Which Were Selected And Totals Of Each Group."},
    {10, 5, "(P)ersonality  Strengths..A Chart With Your Major Personality Profile"},
    {11, 5, "   & Weaknesses Chart     Characteristics."},
    {14, 5, "(R)eturn To Main Menu.....Will Return You To The Programs Main Menu."},
    {17, 5, "  ** To Print A Blank Test Form Run The Program Called FORM.EXE **"},
    {19, 19, " Press Any Key Or Mouse Button To Continue "},
};
constexpr NoticeBox kPrintHelp{4, 6, 76, 20, 1, kPrintHelpLines};

constexpr DialogueLine kNotCompleteLines[] = {
    {12, 17, "YOU MUST COMPLETE THE TEST PRIOR TO PRINTING!"},
    {14, 17, "  Press Any Key Or Mouse Button To Continue "},
};
constexpr NoticeBox kNotComplete{15, 11, 63, 15, 2, kNotCompleteLines};
}  // namespace

void ShowPrintHelp(Program& p) {
  ShowNotice(p, kPrintHelp);
}

Next ShowNotComplete(Program& p) {
  ClearWorkArea(p);
  PlayAttentionCue(p);
  ShowNotice(p, kNotComplete);
  EndPrinting(p);
  return {Screen::MainMenu};
}

void AskPrintFileName(Program& p) {
  ClearWorkArea(p);
  p.print.printNameExit = false;
  DrawBox(p, 17, 9, 62, 16, 1);
  TextOnHighlight(p);
  WriteLineAt(p, 10, 19, "Enter A File Name ( 8 Or Less Characters )");
  WriteLineAt(p, 11, 19, "    Type (EXIT) To Return To Main Menu");
  WriteLineAt(p, 12, 19, "    Do Not Add An Extension To The Name");
  const std::string prompt = "Enter File Name: ";
  p.host.Screen().Locate(15, 19);
  // The typed name stays inside the box (its right edge is column 62): a longer line would
  // run over the frame and stay there on every later screen.
  constexpr int kLastColumn = 61;
  // The prompt's 17 characters start at column 19 and two more columns are set aside, so the name
  // is counted from column 38 and 61 - 38 + 1 = 24 characters fit.
  int room = kLastColumn - (19 + static_cast<int>(prompt.size()) + 2) + 1;
  std::string typed = InputItem(p, prompt, std::max(room, 1));
  TextOnBack(p);
  TakePrintFileName(p, typed);
}

}  // namespace temprix
