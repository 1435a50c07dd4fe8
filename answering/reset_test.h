#pragma once

namespace temprix {

struct Program;

// Starts a new, empty test. When the test in memory is unsaved the user is asked first;
// returns false when they chose to save it, and the caller goes to the save dialogue
// instead (no new test is started).
bool ResetTestRecord(Program& p);

}  // namespace temprix
