#pragma once
#include <functional>

#include "program/next.h"

namespace temprix {

struct Program;

// The dispatching loop of every front end: from `first` until a step names Exit, `run` does
// one step, `reportFileError` is the general
// handler's message and names where to go on. Each step's change to the test is written
// through to the recovery file before the next.
void Dispatch(Program& p, Next first, const std::function<Next(Next)>& run,
              const std::function<Next()>& reportFileError);

}  // namespace temprix
