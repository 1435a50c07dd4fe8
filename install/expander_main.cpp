// 12M: expands the packed files of the distribution disks in place ("12M C:\TEMPRIX\*.*/E").
#include <iostream>
#include <string>
#include <vector>

#include "install/expander.h"
#include "platform/dos_files.h"
#include "platform/program_info.h"

namespace {

constexpr const char* kHelp =
    "Usage: 12m FILES/E\n"
    "Expands the packed files named (DOS wildcards allowed) in place, as install does\n"
    "with \"12M C:\\TEMPRIX\\*.*/E\".\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  // Without arguments this list is empty, and RunExpander prints its usage and returns 2.
  std::vector<std::string> args(argv + 1, argv + argc);
  // Answered before RunExpander sees the arguments, because it knows only slash switches and would
  // take "--help" for a file pattern.
  if (auto option = temprix::StandardOptionOf(args)) {
    std::cout << (option == temprix::StandardOption::Help ? kHelp : temprix::VersionText("12m"));
    return 0;
  }
  temprix::DosFiles files;
  // The exit status is RunExpander's own, which lets a calling program tell a failed expansion
  // from success.
  return temprix::RunExpander(args, files, std::cout);
}
