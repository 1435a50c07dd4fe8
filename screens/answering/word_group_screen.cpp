#include "screens/answering/word_group_screen.h"

#include <optional>
#include <string>

#include "core/test/group_rules.h"
#include "core/test/test_marks.h"
#include "program/program.h"
#include "program/recovery.h"
#include "program/word_file_steps.h"
#include "screens/answering/answering_screens.h"
#include "ui/button_box.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/question_box.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

// A word fills at most this many columns of the panel (38 to 57).
constexpr size_t kWordRoom = 20;

const std::string kPanelDivider = "\xC7" + std::string(34, '\xC4') + "\xB6";

// The panel the four words stand in, and the buttons around it.
constexpr ButtonBox kWordPanel{23, 5, 58, 13, 2, {}, 0, 0};
constexpr ButtonBox kButtons[] = {
    {4, 6, 19, 8, 1, "(I)nstructions", 7, 5},     kWordPanel,
    {63, 6, 72, 8, 1, "(H)elp", 7, 65},           {15, 15, 30, 17, 1, "(C)ontinue", 16, 18},
    {49, 15, 65, 17, 1, "(D)efinitions", 16, 51}, {11, 19, 20, 21, 1, "(S)kip", 20, 13},
    {35, 19, 44, 21, 1, "(L)ast", 20, 37},        {60, 19, 69, 21, 1, "(M)enu", 20, 62},
};

int WordRow(int word) {
  return kWordPanel.top + 2 * word - 1;
}

// What a key on the word-group screen leads to: another step of the loop, or another screen.
struct KeyOutcome {
  Entry step = kShowCurrentGroup;
  std::optional<Next> leave;
};

KeyOutcome Leave(Next next) {
  return {kShowCurrentGroup, next};
}

// The word file only reads forward: going back reopens it and reads up to the group before.
KeyOutcome GoBack(Program& p) {
  ShowBusyIndicator(p);
  bool found = ReadPreviousGroup(p);
  ShowPanelTitle(p);
  if (!found) return Leave({Screen::FinishTest});
  return {};
}

KeyOutcome Refuse(Program& p) {
  PlayAttentionCue(p);
  return {};
}

// The screen's part of a move the rules allow or refuse: the cue, the busy indicator.
KeyOutcome Follow(Program& p, GroupMove move) {
  switch (move) {
    case GroupMove::Refused:
      return Refuse(p);
    case GroupMove::Ignored:
      return {};
    case GroupMove::NextGroup:
      return {kNextGroup, std::nullopt};
    case GroupMove::RevisitNext:
      return Leave({Screen::RevisitNext});
    case GroupMove::Finish:
      return Leave({Screen::FinishTest});
    case GroupMove::Back:
      return GoBack(p);
  }
  return {};
}

KeyOutcome HandleGroupKey(Program& p, const Key& key) {
  const int word = key.digit;
  if (key == "I") return Leave({Screen::TestInstructions});
  if (word >= 1 && word <= kWordsPerGroup) {
    if (ToggleMark(p.test, p.test.currentGroup, word) == MarkChange::Refused) PlayAttentionCue(p);
    return {};
  }
  if (key == "C") return Follow(p, ApplyGroupAction(p.test, GroupAction::Continue));
  if (key == "\r") return Follow(p, ApplyGroupAction(p.test, GroupAction::Enter));
  if (key == "S") return Follow(p, ApplyGroupAction(p.test, GroupAction::Skip));
  if (key == "L") return Follow(p, ApplyGroupAction(p.test, GroupAction::Last));
  if (key == "M" || key == "\x1b") {
    // The same group is shown when the test is continued from the menu.
    p.test.keepCurrentGroup = 1;
    ClearWorkArea(p);
    return Leave({Screen::MainMenu});
  }
  if (key == "D") return Leave({Screen::Definitions});
  if (key == "H") return Leave({Screen::GroupHelp});
  return {kWaitGroupKey, std::nullopt};
}

}  // namespace

void DrawGroupScreen(Program& p) {
  for (const ButtonBox& b : kButtons) DrawBox(p, b.left, b.top, b.right, b.bottom, b.style);
  TextOnHighlight(p);
  for (int row = 7; row <= 11; row += 2) WriteLineAt(p, row, kWordPanel.left, kPanelDivider);
  for (const ButtonBox& b : kButtons) {
    if (!b.label.empty()) WriteLineAt(p, b.labelRow, b.labelCol, b.label);
  }
  TextOnBack(p);
}

void AddWordGroupAreas(std::vector<ClickArea>& areas) {
  AddButtonAreas(kWordGroupMap, kButtons, areas);
  // A word's row of the panel is its number.
  static constexpr std::string_view kDigits = "1234";
  for (int w = 1; w <= kWordsPerGroup; ++w) {
    areas.push_back({kWordGroupMap, WordRow(w), WordRow(w), kWordPanel.left + 1,
                     kWordPanel.right - 1, kDigits.substr(static_cast<size_t>(w - 1), 1)});
  }
}

void ShowWordPanel(Program& p) {
  TextOnHighlight(p);
  // The whole inside of the panel, so no letter of a longer word outlives it.
  const std::string inside(static_cast<size_t>(kWordPanel.right - kWordPanel.left - 1), ' ');
  for (int w = 1; w <= kWordsPerGroup; ++w) WriteLineAt(p, WordRow(w), kWordPanel.left + 1, inside);
  for (int w = 1; w <= kWordsPerGroup; ++w) {
    std::string line = " " + std::to_string(w) + " ";
    line += IsMarked(p.test, p.test.currentGroup, w) ? "**** " : "     ";
    line += p.group.entryWord[w].substr(0, kWordRoom);
    WriteLineAt(p, WordRow(w), 30, line);
  }
  TextOnBack(p);
}

Next WordGroupLoop(Program& p, Entry entry) {
  Entry step = entry;
  for (;;) {
    if (step == kNextGroup) {
      if (p.test.keepCurrentGroup == 0) {
        ReadNextGroup(p);
      } else {
        p.test.keepCurrentGroup = 0;
      }
      step = kShowCurrentGroup;
    }
    if (step == kShowCurrentGroup) {
      UpdateStatusPanel(p, p.test);
      ShowWordPanel(p);
    }
    KeepRecoveryPoint(p, GroupView::OnScreen);
    const Key key = WaitForInput(p, kWordGroupMap);
    KeyOutcome outcome = HandleGroupKey(p, key);
    if (outcome.leave) return *outcome.leave;
    step = outcome.step;
  }
}

namespace {
constexpr DialogueLine kGroupHelpLines[] = {
    {7, 8, "(C)ontinue ------ To Except The Selected Word(s)"},
    {9, 8, "(D)efinitions --- To List Definitions Of Each Word"},
    {11, 8, "(S)kip ---------- Proceed To Next Word Group, No Word(s) Selected"},
    {13, 8, "(L)ast ---------- Move Back To Previous Word Group"},
    {15, 8, "(M)enu ---------- Return To The Main Menu"},
    {17, 8, "1,2,3 or 4 ------ Selected One or Two Words From List"},
    {20, 19, " Press Any Key Or Mouse Button When Ready "},
};
constexpr NoticeBox kGroupHelp{4, 5, 76, 21, 1, kGroupHelpLines};
}  // namespace

Next ShowGroupHelp(Program& p) {
  ShowNotice(p, kGroupHelp);
  ClearWorkArea(p);
  DrawGroupScreen(p);
  return {Screen::WordGroupLoop, kShowCurrentGroup};
}

}  // namespace temprix
