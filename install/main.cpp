// install: puts TEMPRIX from its distribution disks onto the hard disk.
#include "install/installer.h"
#include "platform/real_machine.h"
#include "platform/terminal_required.h"

int main() {
  if (!temprix::TerminalAvailableOrSay("install")) return 1;
  temprix::RealMachine machine;
  return temprix::RunInstall(machine.host);
}
