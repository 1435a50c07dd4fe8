#pragma once
#include <functional>

#include "program/next.h"

namespace temprix {

struct Program;

// Runs screens one after another from `first` until one names Exit, with the error
// handler of the scope in force around each.
void RunScreens(Program& p, Next first);
// The same loop for any front end: `run` does one step, `reportFileError` is the general
// handler's message and names where to go on. Each step's change to the test is written
// through to the recovery file before the next.
void Dispatch(Program& p, Next first, const std::function<Next(Next)>& run,
              const std::function<Next()>& reportFileError);
// Runs one screen.
Next RunScreen(Program& p, Next next);

}  // namespace temprix
