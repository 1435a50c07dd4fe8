#include "viewer/page_view.h"

#include <algorithm>

#include "platform/cp437.h"

namespace temprix {

namespace {

// The status bar's labels, then blanks to the end of the row.
constexpr std::string_view kStatusLabels = " Line:             File Name:           ";
constexpr std::string_view kKeyLine =
    " HELP =  H  key           PAGE SELECT =  P  key            EXIT = Esc or X  key";
// The key line's words where they share the status line, at columns 57 to 80.
constexpr std::string_view kStatusKeys = "H Help  P Page  Esc Exit";
constexpr int kStatusKeysColumn = TextScreen::kCols - static_cast<int>(kStatusKeys.size()) + 1;
constexpr std::string_view kLoading = "LOADING FILE! -- PLEASE WAIT";
constexpr int kNameColumn = 31;
constexpr int kLastNameColumn = 55;  // before the key words, with a blank between
constexpr int kLineNumberColumn = 8;
constexpr std::size_t kLineNumberWidth = 9;

// Cuts as well as pads, so a printed field covers exactly its columns and wipes what stood there.
std::string PadTo(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace

std::string StatusFileName(std::string_view name, PageRows rows) {
  std::string shown = Utf8ToCp437(name);
  for (char& c : shown) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // A longer name would run on past the bar (and a very long one off the screen).
  const int last = rows.keysInStatus ? kLastNameColumn : TextScreen::kCols;
  shown.resize(
      std::min<std::size_t>(shown.size(), static_cast<std::size_t>(last - kNameColumn + 1)));
  return shown;
}

void DrawBars(TextScreen& screen, ViewerPalette& palette, std::string_view fileName,
              PageRows rows) {
  palette.Bars(screen);
  screen.Locate(1, 1);
  screen.Print(PadTo(kStatusLabels, TextScreen::kCols));
  screen.Locate(1, kNameColumn);
  screen.Print(StatusFileName(fileName, rows));
  if (rows.keysInStatus) {
    screen.Locate(1, kStatusKeysColumn);
    screen.Print(kStatusKeys);
  }
  // Row 25 keeps the key line while the window hides it, ready for a window that grows.
  screen.Locate(TextScreen::kRows, 1);
  screen.Print(kKeyLine);
  palette.Page(screen);
}

void DrawLoadingScreen(TextScreen& screen, ViewerPalette& palette, std::string_view fileName,
                       PageRows rows) {
  screen.SetCursorShape(CursorShape::Hidden);
  palette.Bars(screen);
  screen.Cls();
  DrawBars(screen, palette, fileName, rows);
  palette.Bars(screen);
  screen.Locate(12, 26);
  screen.Print(kLoading);
  palette.Page(screen);
}

void DrawKeyLine(TextScreen& screen, ViewerPalette& palette, std::string_view fileName,
                 PageRows rows) {
  palette.Bars(screen);
  if (rows.keysInStatus) {
    // A long message may have covered the end of the name.
    screen.Locate(1, kNameColumn);
    screen.Print(PadTo(StatusFileName(fileName, rows), kStatusKeysColumn - kNameColumn));
    screen.Print(kStatusKeys);
  } else {
    screen.Locate(TextScreen::kRows, 1);
    screen.Print(kKeyLine);
  }
  palette.Page(screen);
}

void ShowOnKeyLine(TextScreen& screen, ViewerPalette& palette, std::string_view message,
                   PageRows rows) {
  palette.Bars(screen);
  if (rows.keysInStatus) {
    // In the key words' place; a longer message ends at the last column all the same.
    const int column = std::max(
        kNameColumn,
        std::min(kStatusKeysColumn, TextScreen::kCols + 1 - static_cast<int>(message.size())));
    screen.Locate(1, column);
    screen.Print(PadTo(message, static_cast<std::size_t>(TextScreen::kCols + 1 - column)));
  } else {
    screen.Locate(TextScreen::kRows, 1);
    // Under the key line's first label, and blank as far as the key line reaches.
    screen.Print(PadTo(std::string(" ").append(message), kKeyLine.size()));
  }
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
