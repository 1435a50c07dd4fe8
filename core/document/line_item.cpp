/*
 * Takes the one item out of a typed line, quoted or bare, and refuses the line when a comma
 * follows it.
 */
#include "core/document/line_item.h"

namespace temprix {

bool ParseInputLine(std::string_view line, std::string& item) {
  size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) {
    item.clear();
    return true;
  }
  size_t rest;
  if (line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) {
      item = std::string(line.substr(i + 1));
      return true;
    }
    item = std::string(line.substr(i + 1, close - i - 1));
    rest = close + 1;
  } else {
    size_t comma = line.find(',', i);
    std::string_view text =
        line.substr(i, comma == std::string_view::npos ? line.size() - i : comma - i);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    item = std::string(text);
    rest = comma;
  }
  if (rest == std::string_view::npos || rest >= line.size()) return true;
  // For a bare item the search starts on the comma that ended it, so "AB," is refused too; item
  // has been overwritten by then.
  return line.find(',', rest) == std::string_view::npos;
}

}  // namespace temprix
