#pragma once
#include "program/next.h"

namespace temprix {

struct Program;

// The printer error screen, shown instead of whatever failed while printing: the failing
// report is abandoned, and after a key printing starts again with the output opened anew.
// Esc instead leaves printing for the main menu, the way out when the output cannot be
// opened at all. Mouse buttons do not leave the screen.
Next ShowPrinterError(Program& p);

}  // namespace temprix
