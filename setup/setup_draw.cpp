/*
 * Positions the cursor before printing, so callers need only one call.
 */
#include "setup/setup_draw.h"

namespace temprix {

void PutText(TextScreen& screen, int row, int col, std::string_view text) {
  screen.Locate(row, col);
  screen.Print(text);
}

}  // namespace temprix
