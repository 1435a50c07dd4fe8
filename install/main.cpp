// install: puts TEMPRIX from its distribution disks onto the hard disk.
#include <cstdio>
#include <string>
#include <vector>

#include "install/installer.h"
#include "platform/program_info.h"
#include "platform/program_options.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"

namespace {

constexpr temprix::OptionSpec kOptions[] = {{"help"}, {"version"}};

// The caller passes the name in, so the usage line shows what main took from argv[0].
std::string HelpText(const std::string& name) {
  return "Usage: " + name +
         "\n"
         "Installs TEMPRIX from its distribution disks (the drive letters are host folders:\n"
         "TEMPRIX_DRIVE_A=/media/floppy, for example) into a folder of the hard disk, and\n"
         "unpacks its files there with 12M.\n"
         "\n"
         "      --help     show this help and exit\n"
         "      --version  show the version and exit\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = temprix::ProgramName(argv[0], "install");
  // The words after the options are taken and left unused, as they always were.
  temprix::ParsedOptions parsed =
      temprix::ParseOptions(kOptions, temprix::OptionPlacement::BeforeOperands,
                            std::vector<std::string>(argv + 1, argv + argc));
  // A refused command line ends here, before the terminal is checked or a machine is built.
  if (parsed.Refused()) return temprix::RefuseCommandLine(name, parsed.refusal);
  // Both are answered before the terminal check, so neither depends on its outcome. Given
  // together, help wins. The chosen text is a temporary that lives until the statement ends, so
  // the pointer from c_str() holds through fputs.
  if (parsed.Has("help") || parsed.Has("version")) {
    std::fputs((parsed.Has("help") ? HelpText(name) : temprix::VersionText(name)).c_str(), stdout);
    return 0;
  }
  if (!temprix::TerminalAvailableOrSay(name)) return 1;
  // RunInstall takes the host by reference, so the machine has to stay alive until that call
  // returns.
  temprix::RealMachine machine;
  return temprix::RunInstall(machine.host);
}
