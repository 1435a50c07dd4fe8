#include "viewer/page_select.h"

#include <string>

#include "viewer/key_or_mouse.h"
#include "viewer/leading_number.h"
#include "viewer/page_view.h"

namespace temprix {

namespace {

constexpr int kBoxColumn = 22;
constexpr int kEntryRow = 13, kEntryColumn = 45;

// One row of the box: a blank, the frame's left character, the 33 inside, its right
// character, a blank.
std::string BoxRow(char left, std::string_view inside, char fill, char right) {
  std::string inner(inside);
  inner.resize(33, fill);
  return std::string(" ") + left + inner + right + " ";
}

void DrawPageSelectBox(TextScreen& screen) {
  constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC',
                 kSide = '\xBA', kEdge = '\xCD';
  const std::string rows[] = {
      BoxRow(kTopLeft, "", kEdge, kTopRight),
      BoxRow(kSide, "  Enter Page Number To Jump To:  ", ' ', kSide),
      BoxRow(kSide, "", ' ', kSide),
      BoxRow(kSide, "        Page Number:", ' ', kSide),
      BoxRow(kBottomLeft, "", kEdge, kBottomRight),
  };
  int row = 10;
  for (const std::string& text : rows) {
    screen.Locate(row++, kBoxColumn);
    screen.Print(text);
  }
}

}  // namespace

std::string ReadPageEntry(Host& host) {
  TextScreen& screen = host.Screen();
  std::string entry;
  auto eraseLast = [&] {
    entry.pop_back();
    screen.Locate(kEntryRow, kEntryColumn + static_cast<int>(entry.size()));
    screen.Print(" ");
    screen.Locate(kEntryRow, kEntryColumn + static_cast<int>(entry.size()));
  };
  for (;;) {
    std::string key = WaitForKeyboardKey(host);
    if (key.size() != 1) continue;  // extended keys have no place in a number
    char c = key[0];
    if (c == '\r') return entry;
    if (c == '\b' || c == '\x7f') {  // either backspace a terminal sends
      if (!entry.empty()) eraseLast();
    } else if (c == '\x1b') {
      while (!entry.empty()) eraseLast();
    } else if (static_cast<unsigned char>(c) >= ' ' && entry.size() < kPageEntryWidth) {
      // The box has room for twelve characters; more are not taken.
      entry.push_back(c);
      screen.Print(key);
    }
  }
}

long long AskForPage(Host& host, ViewerPalette& palette) {
  TextScreen& screen = host.Screen();
  palette.Bars(screen);
  DrawPageSelectBox(screen);
  palette.Page(screen);
  screen.Locate(kEntryRow, kEntryColumn);
  long long page = LeadingNumber(ReadPageEntry(host));
  if (page == 0) page = 2;
  // Twelve characters hold at most twelve digits, so the product cannot overflow.
  return (page - 1) * kPageLines;
}

}  // namespace temprix
