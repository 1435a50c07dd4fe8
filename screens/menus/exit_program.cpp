#include "program/program.h"
#include "program/recovery.h"
#include "screens/menus/main_menu.h"
#include "ui/frame.h"

namespace temprix {

Next ExitProgram(Program& p) {
  // Saving first runs the save instead, and the program keeps running.
  if (p.testUnsaved == 1) return {Screen::AskToSaveFirst, Entry::Start, Screen::ExitProgram};
  ClearWorkArea(p);
  TextScreen& s = p.host.Screen();
  s.Locate(23, 2);
  s.SetCursorShape(CursorShape::Underline);
  p.wordFile.Close();
  EndRecovery(p);
  return {Screen::Exit};
}

}  // namespace temprix
