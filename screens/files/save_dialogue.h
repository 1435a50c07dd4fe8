#pragma once
#include "core/dialogue/questions.h"
#include "program/next.h"
#include "ui/question_box.h"

namespace temprix {

struct Program;

inline constexpr QuestionBox kSaveFirstQuestion{kUnsavedQuestionMap, 15, 11, 65, 15, 1,
                                                kSaveFirstLines};
// Drawn over the name box when the listing names the file already.
inline constexpr QuestionBox kOverwriteQuestion{kOverwriteQuestionMap, 14, 11, 65, 18, 1,
                                                kOverwriteLines};

// "YOU HAVE NOT SAVED YOUR TEST FILE - DO SO NOW?": Y leaves testUnsaved at 1 (the caller
// then goes to the save dialogue instead of its own action), N clears it. Any other key
// asks again.
void AskToSaveFirst(Program& p);
// The question as a screen of its own, for the screens of other subsystems: Y goes to the
// save dialogue, N on to afterNo, which then finds nothing unsaved.
Next AskToSaveFirstThen(Program& p, Screen afterNo);

// The save dialogue: asks for a name, asks before overwriting a test file of that name,
// writes the test record and ends at the main menu. A failed write throws HostError and
// leaves both the old file and testUnsaved as they were.
Next SaveTestFile(Program& p);

}  // namespace temprix
