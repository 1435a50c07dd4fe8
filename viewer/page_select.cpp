#include "viewer/page_select.h"

#include <string>

#include "viewer/entry_box.h"
#include "viewer/leading_number.h"
#include "viewer/line_entry.h"
#include "viewer/page_view.h"

namespace temprix {

namespace {

constexpr int kBoxColumn = 22;
constexpr int kEntryRow = 13, kEntryColumn = 45;

void DrawPageSelectBox(TextScreen& screen) {
  DrawEntryBox(screen, 10, kBoxColumn, 33,
               {"  Enter Page Number To Jump To:  ", "", "        Page Number:"});
}

}  // namespace

std::string ReadPageEntry(Host& host) {
  // The box has room for twelve characters; more are not taken.
  return *ReadLineEntry(host, kPageEntryWidth, EscInEntry::Clears);
}

long long AskForPage(Host& host, ViewerPalette& palette, int pageLines) {
  TextScreen& screen = host.Screen();
  palette.Bars(screen);
  DrawPageSelectBox(screen);
  palette.Page(screen);
  screen.Locate(kEntryRow, kEntryColumn);
  long long page = LeadingNumber(ReadPageEntry(host));
  if (page == 0) page = 2;
  // Twelve characters hold at most twelve digits, so the product cannot overflow.
  return (page - 1) * pageLines;
}

}  // namespace temprix
