// A program that takes the terminal it is handed, draws a screen and is then ended or
// stopped by a signal. The signal tests start it as a program of its own: a child forked
// from the test program would inherit a process with threads (the pseudo-terminal's pump),
// and could hang on a lock one of them held at the fork.
//
// Usage: terminal_signal_child FD SIGNAL
//   FD      the terminal (the slave side of the test's pseudo-terminal)
//   SIGNAL  raised once the screen is drawn; after SIGTSTP the program carries on when
//           continued, repaints, and ends with status 0 on the next key
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace {

using namespace temprix;

// A screen as the main program leaves it: a frame line, a message, the cursor below.
TextScreen SampleScreen() {
  TextScreen s;
  s.SetColor(15, 1);
  s.Cls();
  s.Locate(1, 1);
  s.Print("\xC9\xCD\xCD\xCD\xBB");
  s.Locate(10, 20);
  s.Print("PERSONALITY TEMPRIX");
  s.Locate(23, 2);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int fd = std::atoi(argv[1]);
  int sig = std::atoi(argv[2]);
  rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);

  TerminalEnvironment env;
  env.term = "xterm-256color";
  env.colorTerm = "truecolor";
  env.locale = "en_US.UTF-8";
  TerminalOptions options;
  options.fd = fd;
  options.environment = env;
  options.queryTerminal = false;

  SystemClock clock;
  {
    TerminalConsole console(clock, options);
    MouseDriver mouse;
    console.Present(SampleScreen(), mouse);
    std::raise(sig);
    // Only a stop comes back here: the wait repaints, then a key ends the program.
    while (console.Wait(Millis(5000)).empty()) {
    }
  }
  return 0;
}
