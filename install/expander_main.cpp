// 12M: expands the packed files of the distribution disks in place ("12M C:\TEMPRIX\*.*/E").
#include <iostream>
#include <string>
#include <vector>

#include "install/expander.h"
#include "platform/dos_files.h"
#include "platform/program_info.h"
#include "platform/program_options.h"

namespace {

constexpr temprix::OptionSpec kOptions[] = {{"help"}, {"version"}};

std::string HelpText(const std::string& name) {
  return "Usage: " + name +
         " FILES/E\n"
         "Expands the packed files named (DOS wildcards allowed) in place, as install does\n"
         "with \"12M C:\\TEMPRIX\\*.*/E\".\n"
         "\n"
         "      --help     show this help and exit\n"
         "      --version  show the version and exit\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = temprix::ProgramName(argv[0], "12m");
  // Options are looked for only ahead of the file names. The DOS switch "/E" stays in the
  // operands, where RunExpander reads it.
  temprix::ParsedOptions parsed =
      temprix::ParseOptions(kOptions, temprix::OptionPlacement::BeforeOperands,
                            std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.Refused()) return temprix::RefuseCommandLine(name, parsed.refusal);
  // Answered before any file is looked at; with both options given, the help is shown.
  if (parsed.Has("help") || parsed.Has("version")) {
    std::cout << (parsed.Has("help") ? HelpText(name) : temprix::VersionText(name));
    return 0;
  }
  const std::vector<std::string>& args = parsed.operands;
  temprix::DosFiles files;
  // The result becomes the exit status, and the installer takes anything but 0 from this command
  // as a failed expansion.
  return temprix::RunExpander(args, files, std::cout);
}
