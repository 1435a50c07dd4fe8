#pragma once
#include <cstddef>
#include <optional>

#include "core/document/document.h"
#include "viewer/text_pattern.h"

namespace temprix {

enum class SearchDirection { Forward, Backward };

inline SearchDirection Reversed(SearchDirection direction) {
  return direction == SearchDirection::Forward ? SearchDirection::Backward
                                               : SearchDirection::Forward;
}

// The nearest display line after `from` (forward) or before it (backward) that holds the
// pattern; the line `from` itself is not looked at. A text split at the display width is in
// neither of its lines, as it is not on the screen either.
std::optional<std::size_t> FindLine(const Document& document, const TextPattern& pattern,
                                    std::size_t from, SearchDirection direction);

}  // namespace temprix
