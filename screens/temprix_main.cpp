#include "screens/temprix_main.h"

#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/screen_table.h"

namespace temprix {

int RunTemprix(Host& host, const std::string& commandTail) {
  Program program(host, commandTail);
  // A key is shown without waiting for the recovery file's write and its flushes.
  program.recovery.inBackground = true;
  // An end signal (a closed window, a hang-up) waits for the last change to be written;
  // the hold goes with the program, however the run ends.
  struct EndHold {
    Console& display;
    ~EndHold() {
      display.HoldEndWhile(nullptr);
      // Before the program's lock is let go: after that the name may be another's.
      display.RemoveOnEnd("");
    }
  } hold{host.Display()};
  host.Display().HoldEndWhile(&program.recovery.writing);
  RunScreens(program, {Screen::StartUp});
  host.Present();
  return 0;
}

}  // namespace temprix
