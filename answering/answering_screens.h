#pragma once
#include "shell/next.h"

namespace temprix {

struct Program;

// The screens of taking the test. Each does its work and names its successor.

// Enters or re-enters the test: the results of a finished test, quick entry, or the
// word-group screen.
Next BeginTest(Program& p);
Next ShowTestInstructions(Program& p);
// The word-group loop, entered at kNextGroup, kShowCurrentGroup or kWaitGroupKey.
Next WordGroupLoop(Program& p, Entry entry);
Next ShowGroupHelp(Program& p);
Next ShowDefinitions(Program& p);
Next QuickEntry(Program& p);
// Leaving the last group: the revisit question when skipped groups are listed, else the
// hand-over to the results.
Next FinishTest(Program& p);
// Moves a revisit pass on to its next skipped group.
Next RevisitNext(Program& p);

}  // namespace temprix
