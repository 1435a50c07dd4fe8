#include "ui/click_maps.h"

namespace temprix {

namespace {

bool Holds(ScreenContext ui, const ClickArea& a) {
  switch (a.condition) {
    case ClickCondition::ScoreItemShown:
      return ui.input.scoreItemShown == 1;
    case ClickCondition::NewTestItemShown:
      return ui.input.newTestItemShown == 1;
    default:
      return true;
  }
}

}  // namespace

std::optional<ClickResult> LookUpClick(ScreenContext ui, ClickMap screenId, int row, int col) {
  for (const ClickArea& a : ui.clickAreas) {
    if (a.map == screenId && row >= a.rowFrom && row <= a.rowTo && col >= a.colFrom &&
        col <= a.colTo && Holds(ui, a)) {
      return ClickResult{std::string(a.key), true};
    }
  }
  if (screenId == kKeyPhrasesMap) return ClickResult{"GO", false};
  return std::nullopt;
}

}  // namespace temprix
