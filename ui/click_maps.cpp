/*
 * Finds the key for a clicked cell by scanning the context's areas in order, so an earlier entry
 * wins where two overlap.
 */
#include "ui/click_maps.h"

namespace temprix {

namespace {

bool Holds(ScreenContext ui, const ClickArea& a) {
  switch (a.condition) {
    case ClickCondition::ScoreItemShown:
      return ui.input.scoreItemShown;
    case ClickCondition::NewTestItemShown:
      return ui.input.newTestItemShown;
    default:
      return true;
  }
}

}  // namespace

std::optional<ClickResult> LookUpClick(ScreenContext ui, ClickMap map, int row, int col) {
  for (const ClickArea& a : ui.clickAreas) {
    // Both ends of each range are inclusive; an area whose item is off screen is passed over.
    if (a.map == map && row >= a.rowFrom && row <= a.rowTo && col >= a.colFrom && col <= a.colTo &&
        Holds(ui, a)) {
      return ClickResult{std::string(a.key), true};
    }
  }
  if (map == kKeyPhrasesMap) return ClickResult{"GO", false};
  return std::nullopt;
}

}  // namespace temprix
