// SETUP: edits TEMPRIX.CFG in the current folder; "setup Q" when TEMPRIX starts it.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/real_machine.h"
#include "platform/terminal_required.h"
#include "setup/setup_editor.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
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
