// SETUP: edits TEMPRIX.CFG in the current folder; "setup Q" when TEMPRIX starts it.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_directory.h"
#include "platform/program_info.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"
#include "setup/setup_editor.h"

namespace {

constexpr const char* kHelp =
    "Usage: setup [Q]\n"
    "Edits TEMPRIX.CFG in the program directory: where tests are kept, the colours, the\n"
    "printer port and its serial settings. TEMPRIX starts it as \"setup Q\" from its\n"
    "Configure menu.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (auto option = temprix::StandardOptionOf(args)) {
    std::cout << (option == temprix::StandardOption::Help ? kHelp : temprix::VersionText("setup"));
    return 0;
  }
  temprix::EnteredProgramDirectory folder = temprix::EnterProgramDirectory("TEMPRIX.DAT");
  if (!folder.trouble.empty()) std::cerr << "setup: " << folder.trouble << "\n";
  if (!temprix::TerminalAvailableOrSay("setup")) return 1;
  try {
    temprix::RealMachine machine;
    return temprix::RunSetupEditor(machine.host, args);
  } catch (const std::exception& e) {
    // The machine is gone by now, so the terminal is back in its own modes.
    std::cerr << "setup: " << e.what() << "\n";
    return 1;
  }
}
