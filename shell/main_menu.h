#pragma once
#include "shell/button_box.h"
#include "shell/next.h"

namespace temprix {

struct Program;

Next MainMenu(Program& p);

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
