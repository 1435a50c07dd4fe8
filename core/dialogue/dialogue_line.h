#pragma once
#include <string_view>

namespace temprix {

// A text of a dialogue at its place on the screen; the answers line holds the "(K)word"
// answers whose letters are the keys. The screens draw it there, plain mode says the lines
// in their order from top to bottom.
struct DialogueLine {
  int row, col;
  std::string_view text;
  bool answers = false;
};

}  // namespace temprix
