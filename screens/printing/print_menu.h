#pragma once
#include <vector>

#include "program/next.h"
#include "ui/button_box.h"
#include "ui/click_area.h"

namespace temprix {

// The print menu's help, beside its box.
inline constexpr ButtonBox kPrintHelpButton{4, 8, 13, 10, 1, "(H)elp", 9, 6};

struct Program;

// The start of printing, from the main menu's "(P)rint" and again after every printer
// error: the print-file name when printing to a file without one, then the printer error
// handling takes over, the print output is opened and the PRINT MENU follows.
Next StartPrinting(Program& p);
// The PRINT MENU: the two reports, the help screen, and the way back to the main menu.
Next PrintMenu(Program& p);

// The help screen of the PRINT MENU; the menu is drawn again afterwards by its caller.
void ShowPrintHelp(Program& p);
// The notice for a report chosen before the test is complete. Printing ends: the result is
// the main menu.
Next ShowNotComplete(Program& p);
// The print-file name prompt; sets fileBaseName, or printNameExit when EXIT was typed.
void AskPrintFileName(Program& p);
// The PRINT MENU's click areas: its items, each the width of the box, and its help button.
void AddPrintMenuAreas(std::vector<ClickArea>& areas);

}  // namespace temprix
