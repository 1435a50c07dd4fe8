/*
 * Shows a file error on row 2 for three seconds, then names the main menu as the next screen.
 */
#include "screens/notices/error_handler.h"

#include <string>

#include "program/program.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/sound_cues.h"

namespace temprix {

void TimedPause(Program& p, int seconds) {
  p.shell.timerElapsed = false;
  p.host.Sleep(Millis(seconds * 1000));
  p.shell.timerElapsed = true;
}

Next ReportFileError(Program& p) {
  WriteLineAt(p, 2, 18, std::string(37, ' '));
  PlayErrorCue(p);
  BlinkOnBack(p);
  WriteLineAt(p, 2, 26, "FILE LOCATION ERROR ");
  TextOnBack(p);
  TimedPause(p, 3);
  // The 37 blanks cover columns 18 to 54, so the message from column 26 goes completely.
  WriteLineAt(p, 2, 18, std::string(37, ' '));
  return {Screen::MainMenu};
}

}  // namespace temprix
