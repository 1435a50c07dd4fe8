#pragma once
#include <optional>
#include <string>

#include "ui/screen_context.h"

namespace temprix {

// A click map turns the release point of a left (or middle) click into a key: the first of
// the context's areas of that map holding the point. Points of the key phrases' map outside
// its button are "GO", which plays no click cue.
struct ClickResult {
  std::string key;
  bool cue = true;
};
std::optional<ClickResult> LookUpClick(ScreenContext ui, ClickMap map, int row, int col);

}  // namespace temprix
