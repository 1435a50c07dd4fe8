#pragma once
#include <cstddef>
#include <string>

#include "platform/host.h"
#include "viewer/page_view.h"
#include "viewer/viewer_palette.h"

namespace temprix {

// The page-select box: asks for a page number and returns the top line of that page, before
// the display's clamp. An entry of 0, an empty one or one without digits means page 2.
long long AskForPage(Host& host, ViewerPalette& palette, int pageLines = kPageLines);

// The line of text typed into the box: at most kPageEntryWidth characters, echoed at the
// cursor; Backspace takes one back, Esc clears it, Enter ends it. Keyboard only.
inline constexpr std::size_t kPageEntryWidth = 12;
std::string ReadPageEntry(Host& host);

}  // namespace temprix
