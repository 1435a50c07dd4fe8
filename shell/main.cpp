#include <cstdio>
#include <string>
#include <vector>

#include "platform/program_info.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"
#include "shell/temprix_main.h"

namespace {

constexpr const char* kHelp =
    "Usage: temprix [WORD]...\n"
    "The TEMPRIX temperament questionnaire: take the test, see and print the results.\n"
    "\n"
    "The words after the name are TEMPRIX's command-line tail, as on DOS: a tail that\n"
    "ends in the letters QE switches quick entry on, for typing in a test taken on paper.\n"
    "Run it in its program folder, which holds TEMPRIX.DAT and the other data files.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  // Only as the first word: every other command line is a tail, as it always was.
  if (auto option = temprix::StandardOptionOf(std::vector<std::string>(argv + 1, argv + argc))) {
    std::fputs(
        option == temprix::StandardOption::Help ? kHelp : temprix::VersionText("temprix").c_str(),
        stdout);
    return 0;
  }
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
