/*
 * Decides how a test is entered and brings the word file level with the record when the two have
 * drifted apart.
 */
#include "program/test_start.h"

#include "core/files/word_file.h"
#include "core/test/test_marks.h"
#include "program/program.h"
#include "program/word_file_steps.h"

namespace temprix {

bool TestFinished(const Program& p) {
  return p.test.testComplete == 1;
}

bool DateTestAndAskName(Program& p) {
  p.test.testDate = p.host.Time().Date();
  return p.test.takerName.empty() && !p.shell.quickEntryArg;
}

TestWay EnterTest(Program& p) {
  p.testUnsaved = 1;
  return p.shell.quickEntryArg ? TestWay::QuickEntry : TestWay::WordGroups;
}

bool WordFileOutOfStep(const Program& p) {
  // With currentGroup at 0 there is no group to match, so nothing is read.
  int group = GroupIndex(p.test.currentGroup);
  return group != 0 && GroupNumberOf(p.group) != group;
}

void BringWordFileInStep(Program& p) {
  RewindWordFile(p);
  ReadUpToGroup(p, GroupIndex(p.test.currentGroup));
  // WordGroupLoop then shows the group just read instead of reading the next one.
  p.test.keepCurrentGroup = 1;
}

}  // namespace temprix
