/*
 * Paints the viewer's fixed rows and its page text. The loading screen puts down the labels and
 * the key line once; after that DrawPage rewrites just the line number and the text rows, so it
 * relies on the bars already being there. Drawing functions switch to the bar colours for their
 * bars and leave the page colours set for whatever prints next.
 */
#include "viewer/page_view.h"

#include <algorithm>

#include "platform/cp437.h"

namespace temprix {

namespace {

// The status bar's labels, then blanks to the end of the row.
constexpr std::string_view kStatusLabels = " Line:             File Name:           ";
constexpr std::string_view kKeyLine =
    " HELP =  H  key           PAGE SELECT =  P  key            EXIT = Esc or X  key";
constexpr std::string_view kLoading = "LOADING FILE! -- PLEASE WAIT";
constexpr int kNameColumn = 31;
constexpr int kLineNumberColumn = 8;
constexpr std::size_t kLineNumberWidth = 9;

// Cuts as well as pads, so a printed field covers exactly its columns and wipes what stood there.
std::string PadTo(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::string StatusFileName(std::string_view name) {
  std::string shown = Utf8ToCp437(name);
  for (char& c : shown) {
    // Only ASCII letters change; accented small letters keep their codes.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // A longer name would run on past the bar (and a very long one off the screen).
  shown.resize(std::min<std::size_t>(shown.size(), TextScreen::kCols - kNameColumn + 1));
  return shown;
}

void DrawLoadingScreen(TextScreen& screen, ViewerPalette& palette, std::string_view fileName,
                       PageRows rows) {
  screen.SetCursorShape(CursorShape::Hidden);
  palette.Bars(screen);
  screen.Cls();
  screen.Locate(1, 1);
  screen.Print(PadTo(kStatusLabels, TextScreen::kCols));
  screen.Locate(1, kNameColumn);
  // Printed after the labels, whose padding blanks the rest of the row and would wipe the name.
  screen.Print(StatusFileName(fileName));
  screen.Locate(rows.keyLine, 1);
  screen.Print(kKeyLine);
  screen.Locate(12, 26);
  screen.Print(kLoading);
  palette.Page(screen);
}

void DrawKeyLine(TextScreen& screen, ViewerPalette& palette, PageRows rows) {
  palette.Bars(screen);
  screen.Locate(rows.keyLine, 1);
  screen.Print(kKeyLine);
  palette.Page(screen);
}

void ShowOnKeyLine(TextScreen& screen, ViewerPalette& palette, std::string_view message,
                   PageRows rows) {
  palette.Bars(screen);
  screen.Locate(rows.keyLine, 1);
  // Under the key line's first label, and blank as far as the key line reaches.
  screen.Print(PadTo(std::string(" ").append(message), kKeyLine.size()));
  palette.Page(screen);
}

void DrawPage(TextScreen& screen, ViewerPalette& palette, const Document& document,
              long long topLine, PageRows rows) {
  palette.Bars(screen);
  screen.Locate(1, kLineNumberColumn);
  // Lines count from 0 inside and from 1 on screen. The padding clears old digits, as when 1000
  // gives way to 999.
  screen.Print(PadTo(std::to_string(topLine + 1), kLineNumberWidth));
  palette.Page(screen);
  for (int j = 0; j < rows.lines; ++j) {
    long long index = topLine + j;
    bool exists = index >= 0 && static_cast<std::size_t>(index) < document.LineCount();
    screen.Locate(j + 2, 1);
    screen.Print(PadTo(exists ? std::string_view(document.Line(index)) : " ", TextScreen::kCols));
  }
}

long long ClampTopLine(long long topLine, long long lineCount) {
  if (topLine > lineCount - 12) topLine = lineCount - 12;
  if (topLine < 0) topLine = 0;
  return topLine;
}

}  // namespace temprix
