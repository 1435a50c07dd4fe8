#include "shell/temprix_main.h"

#include "shell/dispatcher.h"
#include "shell/program.h"

namespace temprix {

int RunTemprix(Host& host, const std::string& commandTail) {
  Program program(host, commandTail);
  RunScreens(program, {Screen::StartUp});
  host.Present();
  return 0;
}

}  // namespace temprix
