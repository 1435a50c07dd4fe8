#pragma once
#include "core/dialogue/questions.h"
#include "program/next.h"
#include "ui/question_box.h"

namespace temprix {

struct Program;

// "(F)inal Score Sheet": scores the test, prints the sheet with its progress box and comes
// back to the PRINT MENU; a test not complete gets the notice instead.
Next PrintScoreSheet(Program& p);

// "(P)ersonality Strengths & Weaknesses Chart": the six key-phrase lists of the major
// temperament on two pages, then, on request, those of the next highest ones in rank order;
// back to the PRINT MENU at the end. A test not complete gets the notice instead.
Next PrintPhraseChart(Program& p);

// Asked after each chart but the last, over the progress box.
inline constexpr QuestionBox kPrintNextQuestion{kPrintNextQuestionMap, 10, 15, 70, 19, 2,
                                                kPrintNextLines};

}  // namespace temprix
