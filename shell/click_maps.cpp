/*
 * Turns a mouse click into the key that the button under it stands for. A fixed table lists
 * rectangles of cells for each screen's map, and LookUpClick searches it for the given map and
 * position. MapMouseClick stores the key found as if it had been typed, so the screens handle keys
 * and clicks in the same way. The coordinates are plain numbers, so moving a button on a screen
 * means changing its rows and columns here too.
 */
#include "shell/click_maps.h"

#include <vector>

namespace temprix {

namespace {

// Ties an area to a main menu button that is drawn only in some states of the test.
enum class Condition { None, ScoreItemShown, NewTestItemShown };

// Both ends of each range belong to the area, and the rows come before the columns. An area with
// equal rowFrom and rowTo is one row high.
struct Area {
  ClickMap map;
  int rowFrom, rowTo;
  int colFrom, colTo;
  const char* key;
  Condition condition = Condition::None;
};

// The insides of the buttons drawn on each screen, or the letters of a "(Y)es - (N)o" line.
// The first area holding the release point wins.
const std::vector<Area>& Areas() {
  // Built on the first call and kept for the rest of the run, so the reference handed out stays
  // valid.
  static const std::vector<Area> areas = {
      // 1: main menu
      {kMainMenuMap, 20, 20, 31, 44, "I"},
      {kMainMenuMap, 6, 6, 22, 54, "B"},
      {kMainMenuMap, 8, 8, 22, 54, "S"},
      {kMainMenuMap, 10, 10, 22, 54, "G"},
      {kMainMenuMap, 12, 12, 22, 54, "C"},
      {kMainMenuMap, 14, 14, 22, 54, "P"},
      {kMainMenuMap, 16, 16, 22, 54, "E"},
      {kMainMenuMap, 8, 8, 6, 14, "R", Condition::ScoreItemShown},
      {kMainMenuMap, 8, 8, 62, 73, "N", Condition::NewTestItemShown},
      // 2: help screen
      {kHelpMap, 20, 20, 56, 69, "C"},
      // 3: word-group screen
      {kWordGroupMap, 7, 7, 64, 71, "H"},
      {kWordGroupMap, 16, 16, 16, 29, "C"},
      {kWordGroupMap, 16, 16, 50, 64, "D"},
      {kWordGroupMap, 20, 20, 12, 19, "S"},
      {kWordGroupMap, 20, 20, 36, 43, "L"},
      {kWordGroupMap, 20, 20, 61, 68, "M"},
      {kWordGroupMap, 7, 7, 5, 18, "I"},
      {kWordGroupMap, 6, 6, 24, 57, "1"},
      {kWordGroupMap, 8, 8, 24, 57, "2"},
      {kWordGroupMap, 10, 10, 24, 57, "3"},
      {kWordGroupMap, 12, 12, 24, 57, "4"},
      // 4: unsaved-test question
      {kUnsavedQuestionMap, 14, 14, 34, 38, "Y"},
      {kUnsavedQuestionMap, 14, 14, 42, 45, "N"},
      // 5: overwrite question
      {kOverwriteQuestionMap, 16, 16, 32, 36, "Y"},
      {kOverwriteQuestionMap, 16, 16, 43, 46, "N"},
      // 6: next-temperament question
      {kNextTemperamentQuestionMap, 18, 18, 32, 36, "Y"},
      {kNextTemperamentQuestionMap, 18, 18, 43, 46, "N"},
      // 7: print menu
      {kPrintMenuMap, 11, 11, 19, 61, "F"},
      {kPrintMenuMap, 13, 13, 19, 61, "P"},
      {kPrintMenuMap, 14, 14, 19, 61, "P"},
      {kPrintMenuMap, 16, 16, 19, 61, "R"},
      {kPrintMenuMap, 9, 9, 5, 12, "H"},
      // 8: revisit question
      {kRevisitQuestionMap, 14, 14, 31, 35, "Y"},
      {kRevisitQuestionMap, 14, 14, 42, 45, "N"},
      // 9: key phrases; every other point is "GO"
      {kKeyPhrasesMap, 17, 17, 11, 24, "S"},
      // 10: instructions
      {kInstructionsMap, 20, 20, 31, 44, "C"},
      // 11: quick entry
      {kQuickEntryMap, 7, 9, 22, 26, "1"},
      {kQuickEntryMap, 7, 9, 32, 36, "2"},
      {kQuickEntryMap, 7, 9, 42, 46, "3"},
      {kQuickEntryMap, 7, 9, 52, 56, "4"},
      {kQuickEntryMap, 12, 13, 32, 45, "C"},
      {kQuickEntryMap, 18, 18, 6, 19, "I"},
      {kQuickEntryMap, 18, 18, 29, 36, "S"},
      {kQuickEntryMap, 18, 18, 46, 53, "L"},
      {kQuickEntryMap, 18, 18, 63, 70, "M"},
      // 12: Configure submenu
      {kConfigureMenuMap, 10, 10, 30, 50, "S"},
      {kConfigureMenuMap, 12, 12, 30, 50, "Q"},
      {kConfigureMenuMap, 14, 14, 30, 50, "R"},
      {kConfigureMenuMap, 16, 16, 30, 50, "M"},
      // 13: print-next question
      {kPrintNextQuestionMap, 18, 18, 32, 36, "Y"},
      {kPrintNextQuestionMap, 18, 18, 43, 46, "N"},
      // 14: the question at start about a test left unsaved
      {kRecoveryQuestionMap, 15, 15, 44, 48, "Y"},
      {kRecoveryQuestionMap, 15, 15, 52, 55, "N"},
  };
  return areas;
}

// The table holds the score and new-test areas even while their buttons are not on the screen.
// Without this test, a click on the blank spot would still send "R" or "N".
bool Holds(ScreenContext ui, const Area& a) {
  switch (a.condition) {
    case Condition::ScoreItemShown:
      return ui.input.scoreItemShown == 1;
    case Condition::NewTestItemShown:
      return ui.input.newTestItemShown == 1;
    default:
      return true;
  }
}

}  // namespace

// On the main menu, row 10 and column 30 give "G", while row 9 lies between two items and gives
// nothing. An area whose condition fails does not end the search; the later ones are still tried.
std::optional<ClickResult> LookUpClick(ScreenContext ui, ClickMap screenId, int row, int col) {
  for (const Area& a : Areas()) {
    if (a.map == screenId && row >= a.rowFrom && row <= a.rowTo && col >= a.colFrom &&
        col <= a.colTo && Holds(ui, a)) {
      return ClickResult{a.key, true};
    }
  }
  // Comes after the loop so that the "S" button on this screen keeps its own key. The false means
  // that no click cue is played for "GO".
  if (screenId == kKeyPhrasesMap) return ClickResult{"GO", false};
  return std::nullopt;
}

}  // namespace temprix
