#pragma once
#include "core/dialogue/questions.h"
#include "program/next.h"
#include "ui/button_box.h"
#include "ui/question_box.h"

namespace temprix {

struct Program;

// The key-phrase display of the temperament at rankPosition of the ranking: its six lists
// one after another (or fewer, when the test taker skips ahead), then the question for the
// next highest temperament. "Y" comes back here with the next one; the end of the sequence
// starts the document viewer on ADDINFO.DOC and returns to the main menu.
Next KeyPhrases(Program& p);

// Leaves the lists of the temperament on screen for the next question.
inline constexpr ButtonBox kSkipAheadButton{10, 16, 25, 18, 1, "(S)kip ahead", 17, 12};

inline constexpr QuestionBox kNextTemperamentQuestion{
    kNextTemperamentQuestionMap, 10, 13, 70, 21, 2, kNextTemperamentLines};

}  // namespace temprix
