#include "testfiles/save_dialogue.h"

#include "shell/program.h"

namespace temprix {

// Until the save dialogue is built, an unsaved test is given up without asking.
void AskToSaveFirst(Program& p) { p.testUnsaved = 0; }

Next SaveTestFile(Program&) { return {Screen::MainMenu}; }

}  // namespace temprix
