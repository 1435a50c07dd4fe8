#include "screens/printing/printer_error.h"

#include <string>

#include "program/print_output.h"
#include "program/program.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/sound_cues.h"

namespace temprix {

Next ShowPrinterError(Program& p) {
  AbandonPrintOutput(p);
  ClearWorkArea(p);
  PlayAttentionCue(p);
  DrawBox(p, 12, 7, 67, 13, 1);
  TextOnHighlight(p);
  WriteLineAt(p, 8, 27, "* * * * * ERROR * * * * *");
  WriteLineAt(p, 10, 14, "Make Sure The Printer Is Turned On and Paper Loaded");
  WriteLineAt(p, 12, 14, "           Then Press Any Key When Ready");
  TextOnBack(p);
  // Only the keyboard is read here, and the panel clock stands still.
  std::string key;
  while ((key = p.host.Keys().Poll()).empty()) p.host.Idle();
  if (key == "\x1b") {
    p.scope = ErrorScope::General;
    return {Screen::MainMenu};
  }
  return {Screen::StartPrinting};
}

}  // namespace temprix
