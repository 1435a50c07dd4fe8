#pragma once
#include <string>
#include <string_view>

#include "core/document/document.h"
#include "platform/text_screen.h"
#include "viewer/viewer_palette.h"

namespace temprix {

// Where the page and its bars stand: the page on rows 2 to 24 with the key line on row 25;
// in a window of 24 rows, where row 25 is not shown, the same page with the key line's words
// in the right part of the status line (columns 57 to 80), the file name cut before them.
struct PageRows {
  int lines = 23;
  bool keysInStatus = false;
  static PageRows For(int shownRows) { return PageRows{23, shownRows < TextScreen::kRows}; }
  bool operator==(const PageRows&) const = default;
};
inline constexpr int kPageLines = PageRows{}.lines;

// The name as the status line shows it: upper-cased, in code page 437, cut to the columns
// left on row 1 (before the key words where they share the row).
std::string StatusFileName(std::string_view name, PageRows rows = {});

// The start-up screen: both bars and the loading notice, ready to read the document.
void DrawLoadingScreen(TextScreen& screen, ViewerPalette& palette, std::string_view fileName,
                       PageRows rows = {});
// Both bars, for a window that changed between 24 rows and more; the page is drawn after.
void DrawBars(TextScreen& screen, ViewerPalette& palette, std::string_view fileName,
              PageRows rows = {});

// The key line's words again, after a message took their place.
void DrawKeyLine(TextScreen& screen, ViewerPalette& palette, std::string_view fileName,
                 PageRows rows = {});
// A message in the key line's colours in place of its words: on row 25, or in a window of 24
// rows from column 57 (a longer one reaching left over the file name) to column 80.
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
