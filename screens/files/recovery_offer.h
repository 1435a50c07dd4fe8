#pragma once
#include "program/next.h"
#include "ui/question_box.h"

namespace temprix {

struct Program;

// The question at start about a test that an instance left unsaved when it ended without
// Exit: the taker's name, the group, the time of the last change and "(Y)es - (N)o".
// Y takes the test up again, N sets its file aside; both go on to the main menu.
Next OfferRecovery(Program& p);

inline constexpr DialogueLine kRecoveryLines[] = {
    {9, 19, "AN UNSAVED TEST WAS LEFT WHEN TEMPRIX ENDED"},
    {15, 25, "Restore This Test? (Y)es - (N)o", true},
};
inline constexpr QuestionBox kRecoveryQuestion{kRecoveryQuestionMap, 15, 8, 65, 16, 1,
                                               kRecoveryLines};

}  // namespace temprix
