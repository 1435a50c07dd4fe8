#include "shell/temprix_main.h"

#include "shell/dispatcher.h"
#include "shell/program.h"

namespace temprix {

int RunTemprix(Host& host, const std::string& commandTail) {
  Program program(host, commandTail);
  // A key is shown without waiting for the recovery file's write and its flushes.
  program.recovery.inBackground = true;
  RunScreens(program, {Screen::StartUp});
  host.Present();
  return 0;
}

}  // namespace temprix
