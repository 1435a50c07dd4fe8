/*
 * Walks the list of skipped groups, with its position in p.answering.revisit and its flags in the
 * test record. PrepareRevisitQuestion comes first, because it takes the count before it overwrites
 * skippedCount; StartRevisitPass then sorts that many entries. TakeNextRevisitGroup leaves the
 * index on the group it returns, and StepRevisitPass moves past it.
 */
#include "program/revisit_pass.h"

#include <algorithm>

#include "core/test/test_marks.h"
#include "program/program.h"
#include "program/word_file_steps.h"

namespace temprix {

namespace {

// Below any count of recorded skips.
constexpr float kSkipsNoLongerRecorded = -50;

}  // namespace

bool RevisitOffered(const Program& p) {
  return p.test.skippedCount > 0;
}

void PrepareRevisitQuestion(Program& p) {
  RevisitPosition& pass = p.answering.revisit;
  // The list has 40 entries, whatever count a loaded file brought.
  pass.revisitCount =
      static_cast<int>(std::clamp(p.test.skippedCount, 0.0f, static_cast<float>(kGroups)));
  p.test.skippedCount = kSkipsNoLongerRecorded;
  // Group numbers start at 1, so the first entry is not taken for a repeat.
  pass.lastRevisited = 0;
}

void StartRevisitPass(Program& p) {
  RevisitPosition& pass = p.answering.revisit;
  SortSkippedGroups(p.test, pass.revisitCount);
  RewindWordFile(p);
  pass.revisitIndex = 1;
}

int TakeNextRevisitGroup(Program& p) {
  TestRecord& t = p.test;
  RevisitPosition& pass = p.answering.revisit;
  for (;; ++pass.revisitIndex) {
    if (pass.revisitIndex > pass.revisitCount) {
      t.currentGroup = kGroups;
      t.revisitActive = 0;
      t.skippedCount = 0;
      return 0;
    }
    t.keepCurrentGroup = 1;
    t.revisitActive = 1;
    const int group = WholeNumber(t.skippedGroups[pass.revisitIndex]);
    // Sorting puts equal entries side by side: of 5, 5, 9 the second 5 is passed over.
    if (group == pass.lastRevisited) continue;  // skipped twice: visited once
    pass.lastRevisited = group;
    return group;
  }
}

void StepRevisitPass(Program& p) {
  p.answering.revisit.revisitIndex += 1;
}

void EndTestTaking(Program& p) {
  p.test.revisitActive = 0;
}

}  // namespace temprix
