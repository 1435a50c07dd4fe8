#pragma once
#include "core/config/command_tail.h"
#include "program/next.h"

namespace temprix {

struct Program;

Next StartUp(Program& p);
// Start-up from its colour step on: the configured colours, the program-files check, the
// mouse, the frame, the main menu. Also where the configuration defaults continue.
Next StartUpFromColors(Program& p);
// "ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY", and the program ends.
Next MissingFilesStop(Program& p);

}  // namespace temprix
