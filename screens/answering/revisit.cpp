#include <string>

#include "program/program.h"
#include "program/revisit_pass.h"
#include "program/word_file_steps.h"
#include "screens/answering/answering_screens.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace temprix {

namespace {

Next HandOverToResults(Program& p) {
  EndTestTaking(p);
  return {Screen::ShowResults, kResultsCompute};
}

// The pass from its second step: the next entry of the sorted list that is not the group
// just visited, read forward from where the word file stands.
Next VisitNextEntry(Program& p) {
  const int group = TakeNextRevisitGroup(p);
  if (group == 0) return FinishTest(p);
  ShowBusyIndicator(p);
  bool found = ReadUpToGroup(p, group);
  ShowPanelTitle(p);
  return found ? Next{Screen::BeginTest} : FinishTest(p);
}

Next AskRevisit(Program& p) {
  ClearWorkArea(p);
  PrepareRevisitQuestion(p);
  DrawQuestion(p, kRevisitQuestion);
  for (;;) {
    const Key key = WaitForInput(p, kRevisitQuestion.map);
    if (key == "N") return HandOverToResults(p);
    if (key == "Y") break;
  }
  StartRevisitPass(p);
  return VisitNextEntry(p);
}

}  // namespace

Next FinishTest(Program& p) {
  if (RevisitOffered(p)) return AskRevisit(p);
  return HandOverToResults(p);
}

Next RevisitNext(Program& p) {
  StepRevisitPass(p);
  return VisitNextEntry(p);
}

}  // namespace temprix
