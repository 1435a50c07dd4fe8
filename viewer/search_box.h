#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/host.h"
#include "viewer/document_search.h"
#include "viewer/viewer_palette.h"

namespace temprix {

// Room in the search box for the text to find.
inline constexpr std::size_t kSearchEntryWidth = 40;

// The search box, where the page-select box goes and in its colours, widened for a text of
// up to kSearchEntryWidth characters: asks for the text to find below the top line
// (forward) or above it (backward). Nothing when Esc cancels it.
std::optional<std::string> AskForSearchText(Host& host, ViewerPalette& palette,
                                            SearchDirection direction);

}  // namespace temprix
