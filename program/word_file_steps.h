#pragma once

namespace temprix {

struct Program;

// The word-file steps over the program's one test, word group and open reader.
void ResetTestRecordFields(Program& p);
// Closes the word file and opens it again at its start.
void RewindWordFile(Program& p);
// Reads the next record into the word group and sets currentGroup to its number.
void ReadNextGroup(Program& p);
// Reads on until the group numbered n (true) or one above 39 (false). Does not rewind.
bool ReadUpToGroup(Program& p, int n);
// Last: the word file only reads forward, so it is reopened and read up to the group before
// the current one; false when that group is not there.
bool ReadPreviousGroup(Program& p);

}  // namespace temprix
