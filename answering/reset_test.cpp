/*
 * Clears the test in memory, unless testUnsaved is still 1 once the save question has been
 * answered.
 */
#include "answering/reset_test.h"

#include "answering/word_file_steps.h"
#include "shell/program.h"
#include "testfiles/save_dialogue.h"

namespace temprix {

bool ResetTestRecord(Program& p) {
  if (p.testUnsaved == 1) {
    AskToSaveFirst(p);
    if (p.testUnsaved == 1) return false;
  }
  ResetTestRecordFields(p);
  return true;
}

}  // namespace temprix
