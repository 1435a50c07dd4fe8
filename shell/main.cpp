#include <string>

#include "platform/real_machine.h"
#include "platform/terminal_required.h"
#include "shell/temprix_main.h"

int main(int argc, char** argv) {
  // The command-line tail, as DOS gave it: the arguments joined by single blanks.
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  if (!temprix::TerminalAvailableOrSay("temprix")) return 1;
  temprix::RealMachine machine;
  return temprix::RunTemprix(machine.host, tail);
}
