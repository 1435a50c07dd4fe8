#pragma once
#include "shell/next.h"

namespace temprix {

struct Program;

// "YOU HAVE NOT SAVED YOUR TEST FILE - DO SO NOW?": Y leaves testUnsaved at 1 (the caller
// then saves), N clears it.
void AskToSaveFirst(Program& p);
Next SaveTestFile(Program& p);

}  // namespace temprix
