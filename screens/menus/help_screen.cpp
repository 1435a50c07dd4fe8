/*
 * Fills the work area with fixed help on the menu choices and on taking the test, then waits for
 * the user to go on and returns to the main menu.
 */
#include <string>

#include "program/program.h"
#include "screens/menus/main_menu.h"
#include "ui/button_box.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace temprix {

Next HelpScreen(Program& p) {
  ClearWorkArea(p);
  // The text is laid out by hand. In rows 5 to 10 each label is padded to 22 characters, so the
  // descriptions line up at column 26. In row 12 the 19 characters of the heading put its text at
  // column 23, where rows 13 to 17 start. A changed label needs its padding adjusted.
  WriteLineAt(p, 5, 4, "(B)egin Test -        To start or continue the test select this option.");
  WriteLineAt(p, 6, 4,
              "(S)ave File -         To save your test file to disk for future reference.");
  WriteLineAt(p, 7, 4, "(G)et File -          To get a test file from disk previously saved.");
  WriteLineAt(p, 8, 4, "(C)onfigure Program - To run the SETUP program and change settings.");
  WriteLineAt(p, 9, 4,
              "(P)rint -             To display Print Menu with several printing options.");
  WriteLineAt(p, 10, 4, "(E)xit Program -      To exit the program and return to DOS prompt.");
  WriteLineAt(p, 12, 4,
              "TEST INSTRUCTIONS: In each of the 40 groups of words select the one that ");
  WriteLineAt(p, 13, 23, "most often applies to you. If there are two words that");
  WriteLineAt(p, 14, 23, "both clearly describe you, then mark them both, but ");
  WriteLineAt(p, 15, 23, "select no more than two. If you reach a group of words");
  WriteLineAt(p, 16, 23, "that does not seem to apply to you at all, then skip ");
  WriteLineAt(p, 17, 23, "that group.");
  WriteLineAt(p, 19, 4, "NOTE: Use the (C)ontinue option to proceed");
  WriteLineAt(p, 20, 4, "      to the next group of words after");
  WriteLineAt(p, 21, 4, "      making your selections during the test.");
  WriteLineAt(p, 22, 4, "      Right Mouse Button = (C)ontinue ");
  DrawButton(p, kHelpContinueButton);
  for (;;) {
    const Key k = WaitForInput(p, kHelpMap);
    // C, Enter and Esc leave; any other key waits again, with the text still standing.
    if (k == "C" || k == "\r" || k == "\x1b") break;
  }
  ClearWorkArea(p);
  return {Screen::MainMenu};
}

}  // namespace temprix
