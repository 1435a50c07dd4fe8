#pragma once
#include "core/test/entry_text.h"

namespace temprix {

struct Program;

// Asks for takerName in its box until a non-empty line is typed.
void AskTakerName(Program& p);
// Asks for testDate the same way; any non-empty line is taken.
void AskTestDate(Program& p);

}  // namespace temprix
