#pragma once
#include "shell/next.h"

namespace temprix {

struct Program;

// "YOU HAVE NOT SAVED YOUR TEST FILE - DO SO NOW?": Y leaves testUnsaved at 1 (the caller
// then goes to the save dialogue instead of its own action), N clears it. Any other key
// asks again.
void AskToSaveFirst(Program& p);
// The question as a screen of its own, for the screens of other subsystems: Y goes to the
// save dialogue, N on to afterNo, which then finds nothing unsaved.
Next AskToSaveFirstThen(Program& p, Screen afterNo);

// The save dialogue: asks for a name, asks before overwriting a test file of that name,
// writes the test record and ends at the main menu. A failed write throws FileError and
// leaves both the old file and testUnsaved as they were.
Next SaveTestFile(Program& p);

}  // namespace temprix
