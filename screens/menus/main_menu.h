#pragma once
#include "program/next.h"
#include "ui/button_box.h"

namespace temprix {

struct Program;

Next MainMenu(Program& p);

// The main menu's box and its items; a begun test shows "  (B)egin / Continue Test " in
// place of the first.
inline constexpr ButtonBox kMainMenuBox{21, 5, 55, 17, 2, {}, 0, 0};
inline constexpr MenuItem kMainMenuItems[] = {
    {6, 28, "  (B)egin Test"},         {8, 28, "  (S)ave File"}, {10, 28, "  (G)et File"},
    {12, 28, "  (C)onfigure Program"}, {14, 28, "  (P)rint"},    {16, 28, "  (E)xit Program"},
};
// The Configure submenu's box and items; the first two go on with the switch's setting.
inline constexpr ButtonBox kConfigureBox{29, 9, 51, 17, 2, {}, 0, 0};
inline constexpr MenuItem kConfigureItems[] = {
    {10, 30, "    (S)ound is: "},
    {12, 30, " (Q)uick Entry: "},
    {14, 30, " (R)un SETUP Program"},
    {16, 30, "    To (M)ain Menu"},
};

// The buttons beside the main menu's box; sco(R)e and (N)ew test only once a test is begun.
inline constexpr ButtonBox kMainMenuButtons[] = {
    {30, 19, 45, 21, 1, "(I)nstructions", 20, 31},
    {5, 7, 15, 9, 1, "sco(R)e", 8, 7, ClickCondition::ScoreItemShown},
    {61, 7, 74, 9, 1, "(N)ew test", 8, 63, ClickCondition::NewTestItemShown},
};
inline constexpr const ButtonBox& kInstructionsButton = kMainMenuButtons[0];
inline constexpr const ButtonBox& kScoreButton = kMainMenuButtons[1];
inline constexpr const ButtonBox& kNewTestButton = kMainMenuButtons[2];
// The help screen's way back.
inline constexpr ButtonBox kHelpContinueButton{55, 19, 70, 21, 1, "(C)ontinue", 20, 58};
Next NewTest(Program& p);
Next ConfigureMenu(Program& p);
Next ConfigureMenuWait(Program& p);
Next RunSetup(Program& p);
Next HelpScreen(Program& p);
Next ExitProgram(Program& p);

}  // namespace temprix
