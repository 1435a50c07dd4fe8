/*
 * Replaces the test in memory with one read from disk, after offering to save unsaved work and
 * asking for the name.
 */
#include "screens/files/load_dialogue.h"

#include <string>

#include "program/program.h"
#include "program/test_file_steps.h"
#include "screens/files/name_prompt.h"
#include "screens/files/save_dialogue.h"
#include "ui/frame.h"

namespace temprix {

Next LoadTestFile(Program& p) {
  ClearWorkArea(p);
  if (p.testUnsaved == 1) {
    AskToSaveFirst(p);
    // Still 1 means the answer was Y: saving goes first, and this load is dropped.
    if (p.testUnsaved == 1) return {Screen::SaveTestFile};
  }
  ClearWorkArea(p);
  std::string fileNameEntry = AskFileName(p, "FILE LOADING ROUTINE", 30);
  if (fileNameEntry == "EXIT") return {Screen::MainMenu};
  ShowBusyIndicator(p);
  LoadTestNamed(p, fileNameEntry);
  // The panel shows the loaded test, whichever state it is in.
  UpdateStatusPanel(p, p.test);
  ShowPanelTitle(p);
  return {Screen::MainMenu};
}

}  // namespace temprix
