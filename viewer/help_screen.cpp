/*
 * Prints a fixed table of positioned texts over blanked rows, then holds until the keyboard gives
 * a key.
 */
#include "viewer/help_screen.h"

#include <string>
#include <string_view>

#include "viewer/key_or_mouse.h"

namespace temprix {

namespace {

struct Placed {
  int row, col;
  std::string_view text;
};

// Rows must stay within 2 to 24, the range blanked before printing. Texts are not cut to fit: the
// one on row 18 has 76 characters and runs from column 4 to 79.
constexpr Placed kHelpTexts[] = {
    {3, 4, "-----------------------  HELP SCREEN For DOCPAGE  -----------------------"},
    {5, 4, "SCREEN MOVEMENTS:"},
    {6, 22, "PgUp & PgDn         = Scroll Up and Down One Page"},
    {8, 22, "Home & End          = Top and Bottom of File"},
    {10, 22, "Mouse (Left Button) = Scroll Up and Down One Page"},
    {12, 22, "n & N               = Repeat Search, Same or Other Way"},
    {14, 4, "Page Select = P key = Pressing the P key will display a box asking for"},
    {15, 4, "                      the desired page number.  The display will move "},
    {16, 4, "                      to the top line of the desired page."},
    {18, 4, "Search = / or ? key = Pressing / or ? will display a box asking for the text"},
    {19, 4, "                      to find.  / searches down the file and ? searches up."},
    {21, 4, "Help = H key = This Screen"},
    {23, 24, "--- Press Any Key To Continue ---"},
};

}  // namespace

void ShowHelpScreen(Host& host) {
  TextScreen& screen = host.Screen();
  const std::string blankRow(TextScreen::kCols, ' ');
  // Without this, page text would show between and beside the help texts.
  for (int row = 2; row <= 24; ++row) {
    screen.Locate(row, 1);
    screen.Print(blankRow);
  }
  for (const Placed& p : kHelpTexts) {
    screen.Locate(p.row, p.col);
    screen.Print(p.text);
  }
  // The key is taken and dropped, so Esc or X here closes only the help and not the viewer. Mouse
  // clicks do not end the wait.
  WaitForKeyboardKey(host);
}

}  // namespace temprix
