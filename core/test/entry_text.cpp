/*
 * Trims outer spaces only, so tabs stay, and text that is empty or all blanks comes back empty.
 */
#include "core/test/entry_text.h"

namespace temprix {

std::string CleanEntry(std::string_view typed) {
  size_t first = typed.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = typed.find_last_not_of(' ');
  std::string text(typed.substr(first, last - first + 1));
  for (char& c : text) {
    if (c == '"') c = '\'';
  }
  return text;
}

}  // namespace temprix
