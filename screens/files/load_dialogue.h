#pragma once
#include "program/next.h"

namespace temprix {

struct Program;

// The load dialogue: asks for a name and reads that test file. A finished test is scored
// again; for an unfinished one the word file is wound on so that continuing shows the
// group where it was left. The load takes effect only when the whole file was read: a
// failure (HostError) leaves the test, its file name and testUnsaved as they were.
// Ends at the main menu.
Next LoadTestFile(Program& p);

}  // namespace temprix
