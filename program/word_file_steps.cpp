/*
 * Applies the core word-file routines to the program's own reader, word group and test record.
 */
#include "program/word_file_steps.h"

#include "core/files/word_file.h"
#include "core/test/test_marks.h"
#include "program/program.h"

namespace temprix {

void ResetTestRecordFields(Program& p) {
  ClearTestRecord(p.test);
  RewindWordFile(p);
}

void RewindWordFile(Program& p) {
  p.wordFile.Close();
  p.wordFile.Open(p.host.Files());
}

void ReadNextGroup(Program& p) {
  ReadNextGroup(p.wordFile, p.group, p.test);
}

bool ReadUpToGroup(Program& p, int n) {
  return ReadUpToGroup(p.wordFile, p.group, p.test, n);
}

bool ReadPreviousGroup(Program& p) {
  // Taken before the file is read again, since reading changes currentGroup: from group 7 the
  // target is 6.
  int previous = WholeNumber(p.test.currentGroup) - 1;
  RewindWordFile(p);
  return ReadUpToGroup(p, previous);
}

}  // namespace temprix
