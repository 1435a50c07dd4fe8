#pragma once
#include <string_view>

#include "ui/click_map.h"

namespace temprix {

// Which drawn item an area belongs to when the item is not always on screen.
enum class ClickCondition { None, ScoreItemShown, NewTestItemShown };

// One area of a click map: a click released inside it is its key.
struct ClickArea {
  ClickMap map;
  int rowFrom, rowTo;
  int colFrom, colTo;
  std::string_view key;
  ClickCondition condition = ClickCondition::None;
};

}  // namespace temprix
