#pragma once
#include <string>
#include <string_view>

#include "core/document/document.h"
#include "platform/text_screen.h"
#include "viewer/viewer_palette.h"

namespace temprix {

// The rows of a page: 2 to 24, with the key line on row 25; in a window of 24 rows, where
// row 25 is not shown, 2 to 23 with the key line on row 24.
struct PageRows {
  int lines = 23;
  int keyLine = TextScreen::kRows;
  static PageRows For(int shownRows) {
    return shownRows < TextScreen::kRows ? PageRows{shownRows - 2, shownRows} : PageRows{};
  }
};
inline constexpr int kPageLines = PageRows{}.lines;

// The name as the status line shows it: upper-cased, in code page 437, cut to the columns
// left on row 1.
std::string StatusFileName(std::string_view name);

// The start-up screen: both bars and the loading notice, ready to read the document.
void DrawLoadingScreen(TextScreen& screen, ViewerPalette& palette, std::string_view fileName,
                       PageRows rows = {});

// The key line again, after a message took its row.
void DrawKeyLine(TextScreen& screen, ViewerPalette& palette, PageRows rows = {});
// A message on the key line's row in its colours, in place of the key line.
void ShowOnKeyLine(TextScreen& screen, ViewerPalette& palette, std::string_view message,
                   PageRows rows = {});

// The number of the top line in the status line, then the page from topLine down; rows past
// the end of the document are blank.
void DrawPage(TextScreen& screen, ViewerPalette& palette, const Document& document,
              long long topLine, PageRows rows = {});

// Keeps the top line where a page still shows the last twelve lines, and never above the
// first line.
long long ClampTopLine(long long topLine, long long lineCount);

}  // namespace temprix
