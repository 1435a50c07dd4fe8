#pragma once
#include "shell/next.h"

namespace temprix {

struct Program;

// Runs screens one after another from `first` until one names Exit, with the error
// handler of the scope in force around each.
void RunScreens(Program& p, Next first);
// Runs one screen.
Next RunScreen(Program& p, Next next);

}  // namespace temprix
