// install: puts TEMPRIX from its distribution disks onto the hard disk.
#include <cstdio>
#include <string>
#include <vector>

#include "install/installer.h"
#include "platform/program_info.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"

namespace {

constexpr const char* kHelp =
    "Usage: install\n"
    "Installs TEMPRIX from its distribution disks (the drive letters are host folders:\n"
    "TEMPRIX_DRIVE_A=/media/floppy, for example) into a folder of the hard disk, and\n"
    "unpacks its files there with 12M.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n";

}  // namespace

int main(int argc, char** argv) {
  // Comes before the terminal check, so that help and version can also be printed into a pipe or
  // file.
  if (auto option = temprix::StandardOptionOf(std::vector<std::string>(argv + 1, argv + argc))) {
    std::fputs(
        option == temprix::StandardOption::Help ? kHelp : temprix::VersionText("install").c_str(),
        stdout);
    return 0;
  }
  // Checked before the machine is built, so a run without a terminal ends with status 1 and
  // installs nothing.
  if (!temprix::TerminalAvailableOrSay("install")) return 1;
  // Must outlive RunInstall, because the installer keeps a reference to its host.
  temprix::RealMachine machine;
  // With no lookup passed, TEMPRIX_NEXT_DISK is read from the system environment.
  return temprix::RunInstall(machine.host);
}
