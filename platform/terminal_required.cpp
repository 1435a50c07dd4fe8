/*
 * Opens the terminal only to test that it is present; failing that, writes one line to standard
 * error and returns false.
 */
#include "platform/terminal_required.h"

#include <unistd.h>

#include <string>

#include "platform/tty_device.h"

namespace temprix {

bool TerminalAvailableOrSay(std::string_view program) {
  if (TtyDevice::Open().Present()) return true;
  std::string line(program);
  line += ": no terminal to run in (/dev/tty cannot be opened)\n";
  ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
  (void)ignored;
  return false;
}

}  // namespace temprix
