#pragma once
#include "core/dialogue/questions.h"
#include "program/next.h"
#include "ui/button_box.h"
#include "ui/question_box.h"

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

// The instructions' way on to the word groups.
inline constexpr ButtonBox kInstructionsContinueButton{30, 19, 45, 21, 1, "(C)ontinue", 20, 33};

// Asked on leaving the last group while skipped groups are listed.
inline constexpr QuestionBox kRevisitQuestion{kRevisitQuestionMap, 5, 11, 74, 15, 2, kRevisitLines};

}  // namespace temprix
