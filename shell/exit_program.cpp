#include "shell/frame.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "testfiles/recovery.h"
#include "testfiles/save_dialogue.h"

namespace temprix {

Next ExitProgram(Program& p) {
  if (p.testUnsaved == 1) {
    AskToSaveFirst(p);
    // The user chose to save: the save runs instead and the program keeps running.
    if (p.testUnsaved == 1) return {Screen::SaveTestFile};
  }
  ClearWorkArea(p);
  TextScreen& s = p.host.Screen();
  s.Locate(23, 2);
  s.SetCursorShape(CursorShape::Underline);
  p.wordFile.Close();
  EndRecovery(p);
  return {Screen::Exit};
}

}  // namespace temprix
