#pragma once
#include <string_view>

#include "platform/text_screen.h"

namespace temprix {

// Writes code-page-437 text at a 1-based position in the current colours.
void PutText(TextScreen& screen, int row, int col, std::string_view text);

}  // namespace temprix
