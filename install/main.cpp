// install: puts TEMPRIX from its distribution disks onto the hard disk.
#include "install/installer.h"
#include "platform/real_machine.h"

int main() {
  temprix::RealMachine machine;
  return temprix::RunInstall(machine.host);
}
