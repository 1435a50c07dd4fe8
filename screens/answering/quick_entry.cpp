/*
 * Runs the screen on which the marks of a paper sheet are typed in by number, without showing the
 * words. QuickEntry waits for a key, lets the core rules change the test record, and redraws the
 * number boxes and the status panel from that record. The screen keeps no marks of its own, so
 * what is drawn follows the record. AddQuickEntryAreas uses the same box positions as the drawing
 * code, so a change of layout moves both.
 */
#include "screens/answering/quick_entry.h"

#include <optional>
#include <span>
#include <string>

#include "core/test/group_rules.h"
#include "core/test/test_marks.h"
#include "program/program.h"
#include "program/recovery.h"
#include "screens/answering/answering_screens.h"
#include "screens/answering/test_entry.h"
#include "ui/button_box.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/question_box.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

// The left columns are 22, 32, 42 and 52 for words 1 to 4. A box is 5 columns wide, so 5 columns
// stay free before the next one, and the shadow needs the first of them.
int BoxColumn(int word) {
  return 10 * word + 12;
}

constexpr int kNumberBoxTop = 7;
constexpr int kNumberBoxWidth = 5;

constexpr ButtonBox kContinueButton{32, 12, 45, 14, 1, "(C)ontinue", 13, 34};
constexpr ButtonBox kButtons[] = {
    kContinueButton,
    {5, 17, 20, 19, 1, "(I)nstructions", 18, 6},
    {28, 17, 37, 19, 1, "(S)kip", 18, 30},
    {45, 17, 54, 19, 1, "(L)ast", 18, 47},
    {62, 17, 71, 19, 1, "(M)enu", 18, 64},
};

}  // namespace

void DrawNumberBoxes(Program& p) {
  for (int w = 1; w <= 4; ++w) {
    const int x = BoxColumn(w);
    const std::string digit = std::to_string(w);
    if (IsMarked(p.test, p.test.currentGroup, w)) {
      TextOnHighlight(p);
      WriteLineAt(p, kNumberBoxTop, x, "\xC9\xCD\xCD\xCD\xBB");
      WriteLineAt(p, kNumberBoxTop + 1, x, "\xBA   \xBA");
      WriteLineAt(p, kNumberBoxTop + 2, x, "\xC8\xCD\xCD\xCD\xBC");
      WriteLineAt(p, kNumberBoxTop + 1, x + 2, digit);
      BlackOnBack(p);
      // The shadow lies one column to the right and one row below. For box 1 it fills column 27 on
      // rows 8 and 9, then columns 23 to 27 on row 10. The other branch has to blank these same
      // cells when the mark is taken away.
      WriteLineAt(p, kNumberBoxTop + 1, x + kNumberBoxWidth, "\xDB");
      WriteLineAt(p, kNumberBoxTop + 2, x + kNumberBoxWidth, "\xDB");
      WriteLineAt(p, kNumberBoxTop + 3, x + 1, std::string(kNumberBoxWidth, '\xDF'));
      TextOnBack(p);
    } else {
      // The trailing blanks wipe the shadow of a box that was pressed before.
      WriteLineAt(p, kNumberBoxTop, x, "\xC9\xCD\xCD\xCD\xBB ");
      WriteLineAt(p, kNumberBoxTop + 1, x, "\xBA   \xBA ");
      WriteLineAt(p, kNumberBoxTop + 2, x, "\xC8\xCD\xCD\xCD\xBC ");
      WriteLineAt(p, kNumberBoxTop + 3, x, std::string(kNumberBoxWidth + 1, ' '));
      WriteLineAt(p, kNumberBoxTop + 1, x + 2, digit);
    }
  }
}

void AddQuickEntryAreas(std::vector<ClickArea>& areas) {
  // A number box is clicked anywhere on it, its frame included.
  static constexpr std::string_view kDigits = "1234";
  for (int w = 1; w <= kWordsPerGroup; ++w) {
    // Box 1 answers on rows 7 to 9 and columns 22 to 26; the shadow is not part of the area. The
    // digit at w - 1 is the key that a click on box w stands for.
    areas.push_back({kQuickEntryMap, kNumberBoxTop, kNumberBoxTop + 2, BoxColumn(w),
                     BoxColumn(w) + kNumberBoxWidth - 1,
                     kDigits.substr(static_cast<size_t>(w - 1), 1)});
  }
  // (C)ontinue answers from its top edge to its label row, frame columns included.
  const ButtonBox& c = kContinueButton;
  areas.push_back({kQuickEntryMap, c.top, c.labelRow, c.left, c.right, "C"});
  // The first entry is left out because the area of (C)ontinue was added just above.
  // kContinueButton must therefore stay first in kButtons.
  AddButtonAreas(kQuickEntryMap, std::span(kButtons).subspan(1), areas);
}

void DrawQuickEntryScreen(Program& p) {
  ClearWorkArea(p);
  DrawNumberBoxes(p);
  for (const ButtonBox& b : kButtons) {
    DrawBox(p, b.left, b.top, b.right, b.bottom, b.style);
    TextOnHighlight(p);
    WriteLineAt(p, b.labelRow, b.labelCol, b.label);
  }
  TextOnBack(p);
  WriteLineAt(p, 22, 5, "Mouse Buttons:   Left = Select      Right = (C)ontinue      Both = Esc");
}

constexpr DialogueLine kQuickEntryHelpLines[] = {
    {7, 8, "(C)ontinue ---- To Except The Selected Number(s)"},
    {8, 8, "(S)kip -------- Proceed To Next Group {No Number(s) Selected}"},
    {9, 8, "(L)ast -------- Move Back To Previous Group"},
    {10, 8, "(M)enu -------- Return To The Main Menu"},
    {11, 8, "1,2,3 or 4 ---- Selected One or Two Numbers"},
    {13, 8, "INSTRUCTIONS -- From the completed test sheet, transfer the "},
    {14, 8, "                selected words from each group of four to"},
    {15, 8, "                the screen. If the left most word is marked then "},
    {16, 8, "                select Number 1 box. If two words are selected"},
    {17, 8, "                then select both numbers on the screen and "},
    {18, 8, "                press (C)ontinue or [ENTER] key."},
    {20, 19, " Press Any Key Or Mouse Button When Ready "},
};
constexpr NoticeBox kQuickEntryHelp{5, 5, 75, 21, 1, kQuickEntryHelpLines};

void ShowQuickEntryHelp(Program& p) {
  ShowNotice(p, kQuickEntryHelp);
  ClearWorkArea(p);
}

Next QuickEntry(Program& p) {
  TestRecord& t = p.test;
  // The questions come before the first drawing, because their entry boxes clear the work area.
  if (QuickEntryAsksSheetDetails(t)) {
    AskTakerName(p);
    AskTestDate(p);
    StartQuickEntrySheet(t);
  }
  for (;;) {
    UpdateStatusPanel(p, p.test);
    DrawQuickEntryScreen(p);
    for (;;) {
      // Called before each wait, so it sees the record as the last key left it.
      KeepRecoveryPoint(p);
      const Key key = WaitForInput(p, kQuickEntryMap);
      if (key == "I") break;
      const int word = key.digit;
      // A refused mark sounds the cue and changes nothing else here. Digits match none of the
      // letters below, so they fall through to the redraw, which shows the new state of the box.
      if (word >= 1 && word <= 4 && ToggleMark(t, t.currentGroup, word) == MarkChange::Refused) {
        PlayAttentionCue(p);
      }
      if (key == "M") return {Screen::MainMenu};
      std::optional<GroupAction> action;
      if (key == "C") action = GroupAction::Continue;
      if (key == "\r") action = GroupAction::Enter;
      if (key == "S") action = GroupAction::Skip;
      if (key == "L") action = GroupAction::Last;
      if (action) {
        // The rules may move currentGroup here. The redraw below then shows the marks of the group
        // the test has come to, so going back with L brings up what was marked there before.
        QuickMove move = ApplyQuickEntryAction(t, *action);
        if (move == QuickMove::Refused) PlayAttentionCue(p);
        if (move == QuickMove::Finish) return {Screen::FinishTest};
      }
      // This also catches a record that stands past group 40 without a Finish from the rules,
      // before boxes are redrawn for a group that does not exist.
      if (t.currentGroup > kGroups) return {Screen::FinishTest};
      DrawNumberBoxes(p);
      UpdateStatusPanel(p, p.test);
    }
    ShowQuickEntryHelp(p);
  }
}

}  // namespace temprix
