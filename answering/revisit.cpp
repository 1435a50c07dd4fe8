#include <algorithm>
#include <string>

#include "answering/answering_screens.h"
#include "answering/test_marks.h"
#include "answering/word_file_steps.h"
#include "shell/colors.h"
#include "shell/draw_box.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/program.h"

namespace temprix {

namespace {

// Below any count of recorded skips: from the revisit question on, a skip is counted up
// from here and recorded nowhere, and a later FinishTest goes straight to the results.
constexpr float kSkipsNoLongerRecorded = -50;

Next HandOverToResults(Program& p) {
  // The test is complete: no pass goes on after it, whichever test comes next.
  p.test.revisitActive = 0;
  return {Screen::ShowResults, kResultsCompute};
}

// The pass from its second step: the next entry of the sorted list that is not the group
// just visited, read forward from where the word file stands.
Next VisitNextEntry(Program& p) {
  TestRecord& t = p.test;
  RevisitPosition& pass = p.answering.revisit;
  for (;; ++pass.revisitIndex) {
    if (pass.revisitIndex > pass.revisitCount) {
      t.currentGroup = kGroups;
      t.revisitActive = 0;
      t.skippedCount = 0;
      return FinishTest(p);
    }
    t.keepCurrentGroup = 1;
    t.revisitActive = 1;
    const int group = WholeNumber(t.skippedGroups[pass.revisitIndex]);
    if (group == pass.lastRevisited) continue;  // skipped twice: visited once
    pass.lastRevisited = group;
    ShowBusyIndicator(p);
    bool found = ReadUpToGroup(p, group);
    ShowPanelTitle(p);
    return found ? Next{Screen::BeginTest} : FinishTest(p);
  }
}

Next AskRevisit(Program& p) {
  ClearWorkArea(p);
  RevisitPosition& pass = p.answering.revisit;
  // The list has 40 entries, whatever count a loaded file brought.
  pass.revisitCount =
      static_cast<int>(std::clamp(p.test.skippedCount, 0.0f, static_cast<float>(kGroups)));
  p.test.skippedCount = kSkipsNoLongerRecorded;
  pass.lastRevisited = 0;
  DrawQuestion(p, kRevisitQuestion);
  for (;;) {
    WaitForInput(p);
    const std::string& key = p.shell.inputKey;
    if (key == "N") return HandOverToResults(p);
    if (key == "Y") break;
  }
  SortSkippedGroups(p.test, pass.revisitCount);
  RewindWordFile(p);
  pass.revisitIndex = 1;
  return VisitNextEntry(p);
}

}  // namespace

Next FinishTest(Program& p) {
  if (p.test.skippedCount > 0) return AskRevisit(p);
  return HandOverToResults(p);
}

Next RevisitNext(Program& p) {
  p.answering.revisit.revisitIndex += 1;
  return VisitNextEntry(p);
}

}  // namespace temprix
