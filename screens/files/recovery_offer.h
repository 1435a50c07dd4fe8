#pragma once
#include "core/dialogue/questions.h"
#include "program/next.h"
#include "ui/question_box.h"

namespace temprix {

struct Program;

// The question at start about a test that an instance left unsaved when it ended without
// Exit: the taker's name, the group, the time of the last change and "(Y)es - (N)o".
// Y takes the test up again, N sets its file aside; both go on to the main menu.
Next OfferRecovery(Program& p);

inline constexpr QuestionBox kRecoveryQuestion{kRecoveryQuestionMap, 15, 8, 65, 16, 1,
                                               kRecoveryLines};

}  // namespace temprix
