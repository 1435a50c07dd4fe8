/*
 * Walks the display lines one by one away from the starting line to the first match, without
 * wrapping round at either end.
 */
#include "viewer/document_search.h"

#include <algorithm>
#include <string_view>

namespace temprix {

std::optional<std::size_t> FindLine(const Document& document, const TextPattern& pattern,
                                    std::size_t from, SearchDirection direction) {
  const std::size_t count = document.LineCount();
  if (direction == SearchDirection::Forward) {
    for (std::size_t i = from + 1; i < count; ++i) {
      if (pattern.FindIn(document.Line(i)) != std::string_view::npos) return i;
    }
  } else {
    // Testing before decrementing keeps the unsigned index from wrapping: from 3 visits 2, 1, 0,
    // and from 0 visits nothing.
    for (std::size_t i = std::min(from, count); i-- > 0;) {
      if (pattern.FindIn(document.Line(i)) != std::string_view::npos) return i;
    }
  }
  return std::nullopt;
}

}  // namespace temprix
