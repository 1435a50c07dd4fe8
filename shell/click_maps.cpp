#include "shell/click_maps.h"

#include <vector>

namespace temprix {

namespace {

enum class Condition { None, ScoreItemShown, NewTestItemShown };

struct Area {
  int map;
  int rowFrom, rowTo;
  int colFrom, colTo;
  const char* key;
  Condition condition = Condition::None;
};

// The insides of the buttons drawn on each screen, or the letters of a "(Y)es - (N)o" line.
// The first area holding the release point wins.
const std::vector<Area>& Areas() {
  static const std::vector<Area> areas = {
      // 1: main menu
      {1, 20, 20, 31, 44, "I"},
      {1, 6, 6, 22, 54, "B"},
      {1, 8, 8, 22, 54, "S"},
      {1, 10, 10, 22, 54, "G"},
      {1, 12, 12, 22, 54, "C"},
      {1, 14, 14, 22, 54, "P"},
      {1, 16, 16, 22, 54, "E"},
      {1, 8, 8, 6, 14, "R", Condition::ScoreItemShown},
      {1, 8, 8, 62, 73, "N", Condition::NewTestItemShown},
      // 2: help screen
      {2, 20, 20, 56, 69, "C"},
      // 3: word-group screen
      {3, 7, 7, 64, 71, "H"},
      {3, 16, 16, 16, 29, "C"},
      {3, 16, 16, 50, 64, "D"},
      {3, 20, 20, 12, 19, "S"},
      {3, 20, 20, 36, 43, "L"},
      {3, 20, 20, 61, 68, "M"},
      {3, 7, 7, 5, 18, "I"},
      {3, 6, 6, 24, 57, "1"},
      {3, 8, 8, 24, 57, "2"},
      {3, 10, 10, 24, 57, "3"},
      {3, 12, 12, 24, 57, "4"},
      // 4: unsaved-test question
      {4, 14, 14, 34, 38, "Y"},
      {4, 14, 14, 42, 45, "N"},
      // 5: overwrite question
      {5, 16, 16, 32, 36, "Y"},
      {5, 16, 16, 43, 46, "N"},
      // 6: next-temperament question
      {6, 18, 18, 32, 36, "Y"},
      {6, 18, 18, 43, 46, "N"},
      // 7: print menu
      {7, 11, 11, 19, 61, "F"},
      {7, 13, 13, 19, 61, "P"},
      {7, 14, 14, 19, 61, "P"},
      {7, 16, 16, 19, 61, "R"},
      {7, 9, 9, 5, 12, "H"},
      // 8: revisit question
      {8, 14, 14, 31, 35, "Y"},
      {8, 14, 14, 42, 45, "N"},
      // 9: key phrases; every other point is "GO"
      {9, 17, 17, 11, 24, "S"},
      // 10: instructions
      {10, 20, 20, 31, 44, "C"},
      // 11: quick entry
      {11, 7, 9, 22, 26, "1"},
      {11, 7, 9, 32, 36, "2"},
      {11, 7, 9, 42, 46, "3"},
      {11, 7, 9, 52, 56, "4"},
      {11, 12, 13, 32, 45, "C"},
      {11, 18, 18, 6, 19, "I"},
      {11, 18, 18, 29, 36, "S"},
      {11, 18, 18, 46, 53, "L"},
      {11, 18, 18, 63, 70, "M"},
      // 12: Configure submenu
      {12, 10, 10, 30, 50, "S"},
      {12, 12, 12, 30, 50, "Q"},
      {12, 14, 14, 30, 50, "R"},
      {12, 16, 16, 30, 50, "M"},
      // 13: print-next question
      {13, 18, 18, 32, 36, "Y"},
      {13, 18, 18, 43, 46, "N"},
      // 14: the question at start about a test left unsaved
      {14, 15, 15, 44, 48, "Y"},
      {14, 15, 15, 52, 55, "N"},
  };
  return areas;
}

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

std::optional<ClickResult> LookUpClick(ScreenContext ui, int screenId, int row, int col) {
  for (const Area& a : Areas()) {
    if (a.map == screenId && row >= a.rowFrom && row <= a.rowTo && col >= a.colFrom &&
        col <= a.colTo && Holds(ui, a)) {
      return ClickResult{a.key, true};
    }
  }
  if (screenId == 9) return ClickResult{"GO", false};
  return std::nullopt;
}

}  // namespace temprix
