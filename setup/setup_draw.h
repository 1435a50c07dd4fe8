#pragma once
#include <string_view>

#include "platform/text_screen.h"
#include "setup/setup_palette.h"

namespace temprix {

// Writes code-page-437 text at a 1-based position in the current colours.
void PutText(TextScreen& screen, int row, int col, std::string_view text);

// TEMPRIX's box: a single (style 1) or double (style 2) line frame filled with the
// highlight colour, a black shadow one column to the right and one row below. Afterwards the
// colour is text on back.
void DrawSetupBox(TextScreen& screen, SetupPalette& palette, int left, int top, int right,
                  int bottom, int style);

}  // namespace temprix
