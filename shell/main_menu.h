#pragma once
#include "shell/next.h"

namespace temprix {

struct Program;

Next MainMenu(Program& p);
Next NewTest(Program& p);
Next ConfigureMenu(Program& p);
Next ConfigureMenuWait(Program& p);
Next RunSetup(Program& p);
Next HelpScreen(Program& p);
Next ExitProgram(Program& p);

}  // namespace temprix
