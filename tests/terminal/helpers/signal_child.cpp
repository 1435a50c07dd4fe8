// A program that takes the terminal it is handed, draws a screen and is then ended or
// stopped by a signal. The signal tests start it as a program of its own: a child forked
// from the test program would inherit a process with threads (the pseudo-terminal's pump),
// and could hang on a lock one of them held at the fork.
//
// Usage: terminal_signal_child FD SIGNAL [pointer|cleared]
//   FD       the terminal (the slave side of the test's pseudo-terminal)
//   SIGNAL   raised once the screen is drawn; after SIGTSTP the program carries on when
//            continued, repaints, and ends with status 0 on the next key
//   pointer  the mouse pointer is shown, on row 13, column 41
//   cleared  the program clears the screen when a signal ends it
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/clock.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace {

using namespace temprix;

// A screen as the main program shows it: a frame from row 1 to row 23, a message, the
// cursor at the top of the work area.
TextScreen SampleScreen() {
  TextScreen s;
  s.SetColor(15, 1);
  s.Cls();
  s.Locate(1, 1);
  s.Print("\xC9\xCD\xCD\xCD\xBB");
  s.Locate(10, 20);
  s.Print("PERSONALITY TEMPRIX");
  s.Locate(23, 1);
  s.Print("\xC8\xCD\xCD\xCD\xBC");
  s.Locate(4, 2);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) return 2;
  int fd = std::atoi(argv[1]);
  int sig = std::atoi(argv[2]);
  std::string_view mode = argc == 4 ? argv[3] : "";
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
  if (mode == "cleared") options.onSignal = SignalEnd::Cleared;

  SystemClock clock;
  {
    TerminalConsole console(clock, options);
    MouseDriver mouse;
    if (mode == "pointer") {
      mouse.SetInstalled(true);
      std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
      mouse.Call(ax, bx, cx, dx);  // the reset puts the pointer in the middle
      ax = 1;
      mouse.Call(ax, bx, cx, dx);
    }
    console.Present(SampleScreen(), mouse);
    std::raise(sig);
    // Only a stop comes back here: the wait repaints, then a key ends the program.
    while (console.Wait(Millis(5000)).empty()) {
    }
  }
  return 0;
}
