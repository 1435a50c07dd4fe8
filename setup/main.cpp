// SETUP: edits TEMPRIX.CFG in the current folder; "setup Q" when TEMPRIX starts it.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "platform/program_directory.h"
#include "platform/program_info.h"
#include "platform/program_options.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"
#include "setup/setup_editor.h"

namespace {

constexpr temprix::OptionSpec kOptions[] = {{"help"}, {"version"}};

std::string HelpText(const std::string& name) {
  return "Usage: " + name +
         " [Q]\n"
         "Edits TEMPRIX.CFG in the program directory: where tests are kept, the colours, the\n"
         "printer port and its serial settings. TEMPRIX starts it as \"setup Q\" from its\n"
         "Configure menu.\n"
         "\n"
         "      --help     show this help and exit\n"
         "      --version  show the version and exit\n";
}

}  // namespace

// Options are answered before the program directory is entered or the terminal is needed, so help
// and version can be printed into a pipe. The status is 0 after those, 1 without a terminal or
// after an exception, and otherwise what the editor or the refusal returns.
int main(int argc, char** argv) {
  const std::string name = temprix::ProgramName(argv[0], "setup");
  temprix::ParsedOptions parsed =
      temprix::ParseOptions(kOptions, temprix::OptionPlacement::BeforeOperands,
                            std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.Refused()) return temprix::RefuseCommandLine(name, parsed.refusal);
  if (parsed.Has("help") || parsed.Has("version")) {
    // Help wins when both options are given.
    std::cout << (parsed.Has("help") ? HelpText(name) : temprix::VersionText(name));
    return 0;
  }
  const std::vector<std::string>& args = parsed.operands;
  temprix::EnteredProgramDirectory folder = temprix::EnterProgramDirectory("TEMPRIX.DAT");
  // Trouble with the directory is reported but does not end the run.
  if (!folder.trouble.empty()) std::cerr << name << ": " << folder.trouble << "\n";
  if (!temprix::TerminalAvailableOrSay(name)) return 1;
  try {
    // Must stay inside the try: unwinding destroys the machine before the handler prints, and the
    // handler counts on that.
    temprix::RealMachine machine;
    return temprix::RunSetupEditor(machine.host, args);
  } catch (const std::exception& e) {
    // The machine is gone by now, so the terminal is back in its own modes.
    std::cerr << name << ": " << e.what() << "\n";
    return 1;
  }
}
