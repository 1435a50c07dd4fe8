/*
 * Checks only the last two letters of the tail, so "ABCqe" counts too.
 */
#include "core/config/command_tail.h"

#include <algorithm>

namespace temprix {

bool TailAsksForQuickEntry(const std::string& tail) {
  // For a blank tail npos is capped to the size, as substr would throw.
  std::string t = tail.substr(std::min(tail.find_first_not_of(' '), tail.size()));
  for (char& c : t) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return t.size() >= 2 && t.compare(t.size() - 2, 2, "QE") == 0;
}

}  // namespace temprix
