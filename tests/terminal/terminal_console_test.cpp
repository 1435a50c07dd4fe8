#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <thread>

#include "tests/terminal/pty_terminal.h"

namespace temprix {
namespace {

using testing::PtyTerminal;
using testing::VtScreen;

TerminalEnvironment TrueColorXterm() {
  TerminalEnvironment env;
  env.term = "xterm-256color";
  env.colorTerm = "truecolor";
  env.locale = "en_US.UTF-8";
  return env;
}

TerminalOptions On(const PtyTerminal& pty, bool signals = false, bool query = false) {
  TerminalOptions o;
  o.fd = pty.Slave();
  o.environment = TrueColorXterm();
  o.handleSignals = signals;
  o.queryTerminal = query;
  return o;
}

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

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

TEST(TerminalConsole, DrawsOnTheNormalScreenAndGivesTheTerminalBackAsFound) {
  PtyTerminal pty;
  termios found = pty.Settings();
  SystemClock clock;
  MouseDriver mouse;
  {
    TerminalConsole console(clock, On(pty, false, true));
    EXPECT_FALSE(console.Headless());
    termios raw = pty.Settings();
    EXPECT_FALSE(raw.c_lflag & (ICANON | ECHO));
    EXPECT_TRUE(raw.c_lflag & ISIG) << "Ctrl-C and Ctrl-Z keep their signals";
    DisplayCaps caps = console.Caps();
    EXPECT_TRUE(caps.color && caps.mouse && caps.unicode);
    EXPECT_FALSE(caps.sixel) << "libvterm's device attributes name no sixel";

    console.Present(SampleScreen(), mouse);
    pty.Sync();
    pty.With([](VtScreen& vt) {
      EXPECT_EQ(vt.Row(1, 1, 5), "╔═══╗");
      EXPECT_EQ(vt.Row(10, 20, 38), "PERSONALITY TEMPRIX");
      EXPECT_EQ(vt.Cursor(), std::pair(23, 2));
      EXPECT_EQ(vt.mouseMode, VTERM_PROP_MOUSE_DRAG);
    });
  }
  pty.Sync();
  EXPECT_TRUE(SameSettings(pty.Settings(), found));
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.Row(10, 20, 38), "PERSONALITY TEMPRIX") << "what was drawn stays";
    EXPECT_EQ(vt.Cursor(), std::pair(23, 2)) << "the prompt follows the program's cursor";
    EXPECT_EQ(vt.mouseMode, VTERM_PROP_MOUSE_NONE);
    EXPECT_TRUE(vt.cursorVisible);
    VTermScreenCell cell = vt.Cell(10, 20);
    EXPECT_EQ(cell.bg.rgb.blue, 0xAA);
  });
  std::string out = pty.TakeOutput();
  EXPECT_EQ(out.find("\x1b[?1049h"), std::string::npos) << "no alternate screen";
  EXPECT_NE(out.rfind("\x1b[0m"), std::string::npos);
}

TEST(TerminalConsole, ReleaseHandsOverCookedAndReclaimRepaintsEverything) {
  PtyTerminal pty;
  termios found = pty.Settings();
  SystemClock clock;
  MouseDriver mouse;
  TerminalConsole console(clock, On(pty));
  TextScreen screen = SampleScreen();
  console.Present(screen, mouse);

  console.Release();
  pty.Sync();
  EXPECT_TRUE(SameSettings(pty.Settings(), found));
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.mouseMode, VTERM_PROP_MOUSE_NONE);
    EXPECT_TRUE(vt.cursorVisible);
  });
  // The child program draws over everything.
  std::string child = "\x1b[H\x1b[2Jchild program output";
  (void)!::write(pty.Slave(), child.data(), child.size());

  console.Reclaim();
  EXPECT_FALSE(pty.Settings().c_lflag & ICANON);
  // Buttons released while the child had the terminal were reported to the child: the
  // first report is that none is held now.
  auto back = console.Wait(Millis(0));
  ASSERT_EQ(back.size(), 1u);
  ASSERT_TRUE(std::holds_alternative<MouseEvent>(back[0]));
  EXPECT_TRUE(std::get<MouseEvent>(back[0]).handedBack);
  console.Present(screen, mouse);
  pty.Sync();
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.Row(1, 1, 20), "╔═══╗               ");
    EXPECT_EQ(vt.Row(10, 20, 38), "PERSONALITY TEMPRIX");
    EXPECT_EQ(vt.mouseMode, VTERM_PROP_MOUSE_DRAG);
  });
}

TEST(TerminalConsole, WaitDeliversKeysAndClicksAndALoneEsc) {
  PtyTerminal pty;
  SystemClock clock;
  TerminalConsole console(clock, On(pty));
  EXPECT_TRUE(console.Wait(Millis(0)).empty());

  pty.Type("a\x1b[A\x1b[<0;10;5M");
  std::vector<InputEvent> got;
  while (got.size() < 3) {
    auto more = console.Wait(Millis(2000));
    ASSERT_FALSE(more.empty()) << "input did not arrive";
    got.insert(got.end(), more.begin(), more.end());
  }
  EXPECT_EQ(std::get<KeyEvent>(got[0]).key, "a");
  EXPECT_EQ(std::get<KeyEvent>(got[1]).key, std::string("\0H", 2));
  auto m = std::get<MouseEvent>(got[2]);
  EXPECT_EQ(m.buttons, 1);
  EXPECT_EQ(m.x, 72);
  EXPECT_EQ(m.y, 32);

  pty.Type("\x1b");
  auto esc = console.Wait(Millis(2000));
  ASSERT_EQ(esc.size(), 1u);
  EXPECT_EQ(std::get<KeyEvent>(esc[0]).key, "\x1b");
}

TEST(TerminalConsole, MotionReportsOnlyWhileTheMouseCursorIsShown) {
  PtyTerminal pty;
  SystemClock clock;
  TerminalConsole console(clock, On(pty));
  MouseDriver mouse;
  mouse.SetInstalled(true);
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  mouse.Call(ax, bx, cx, dx);
  TextScreen screen = SampleScreen();
  console.Present(screen, mouse);
  pty.Sync();
  EXPECT_EQ(pty.With([](VtScreen& vt) { return vt.mouseMode; }), VTERM_PROP_MOUSE_DRAG);
  ax = 1;
  mouse.Call(ax, bx, cx, dx);
  console.Present(screen, mouse);
  pty.Sync();
  EXPECT_EQ(pty.With([](VtScreen& vt) { return vt.mouseMode; }), VTERM_PROP_MOUSE_MOVE);
  ax = 2;
  mouse.Call(ax, bx, cx, dx);
  console.Present(screen, mouse);
  pty.Sync();
  EXPECT_EQ(pty.With([](VtScreen& vt) { return vt.mouseMode; }), VTERM_PROP_MOUSE_DRAG);
}

TEST(TerminalConsole, ASmallWindowShowsANoticeUntilItIsLargeEnough) {
  PtyTerminal pty(20, 60);
  SystemClock clock;
  TerminalConsole console(clock, On(pty, true));
  MouseDriver mouse;
  console.Present(SampleScreen(), mouse);
  pty.Sync();
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.Row(1, 1, 46), "Please enlarge the window to at least 80 x 24.");
    EXPECT_EQ(vt.Row(2, 1, 20), "It is 60 x 20 now.  ");
  });
  EXPECT_NE(pty.TakeOutput().find("\x1b[8;25;80t"), std::string::npos)
      << "the terminal is asked for the room first";
  pty.Type("\x1b[<0;10;5Mk");  // a click on the notice means nothing; a key is a key
  auto got = console.Wait(Millis(2000));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(std::get<KeyEvent>(got[0]).key, "k");

  pty.Resize(25, 80);
  ::raise(SIGWINCH);  // the pty is not this process's terminal: no SIGWINCH from the kernel
  EXPECT_TRUE(console.Wait(Millis(0)).empty());
  pty.Sync();
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.Row(1, 1, 10), "╔═══╗     ");
    EXPECT_EQ(vt.Row(10, 20, 38), "PERSONALITY TEMPRIX");
  });
}

// The usual 24-row window shows the screens without their last row; a larger one shows the
// screen in its middle with the border colour around it, and clicks count from the screen.
TEST(TerminalConsole, WindowsOfOtherSizesShowTheScreenWhereItFits) {
  struct Case {
    int rows, cols;
    int top, left;  // window rows and columns before the screen
  } cases[] = {{24, 80, 0, 0}, {25, 80, 0, 0}, {30, 100, 2, 10}, {40, 81, 7, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.cols << "x" << c.rows);
    PtyTerminal pty(c.rows, c.cols);
    SystemClock clock;
    TerminalConsole console(clock, On(pty));
    MouseDriver mouse;
    TextScreen screen = SampleScreen();
    screen.SetColor(15, 1, 4);
    screen.Locate(24, 1);
    screen.Print("row 24");
    screen.Locate(25, 1);
    screen.Print("row 25");
    screen.Locate(25, 10);  // the cursor on a row the window may not have
    console.Present(screen, mouse);
    pty.Sync();
    pty.With([&](VtScreen& vt) {
      EXPECT_EQ(vt.Row(c.top + 1, c.left + 1, c.left + 5), "╔═══╗");
      EXPECT_EQ(vt.Row(c.top + 10, c.left + 20, c.left + 38), "PERSONALITY TEMPRIX");
      EXPECT_EQ(vt.Row(c.top + 24, c.left + 1, c.left + 6), "row 24");
      if (c.rows >= 25) {
        EXPECT_EQ(vt.Row(c.top + 25, c.left + 1, c.left + 6), "row 25");
        EXPECT_EQ(vt.Cursor(), std::pair(c.top + 25, c.left + 10));
      } else {
        EXPECT_EQ(vt.Cursor(), std::pair(24, 10)) << "the last row shown";
      }
      if (c.top > 0) {
        VTermScreenCell around = vt.Cell(1, 1);
        EXPECT_EQ(around.bg.rgb.red, 0xAA) << "the border colour around the screen";
        EXPECT_EQ(around.bg.rgb.blue, 0);
      }
    });
    pty.Type("\x1b[<0;" + std::to_string(c.left + 10) + ";" + std::to_string(c.top + 5) + "M");
    std::vector<InputEvent> got;
    while (got.empty()) got = console.Wait(Millis(2000));
    auto m = std::get<MouseEvent>(got[0]);
    EXPECT_EQ(m.x, 72);
    EXPECT_EQ(m.y, 32);
  }
}

TEST(TerminalConsole, WithoutATerminalItRunsHeadless) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  SystemClock clock;
  TerminalOptions o;
  o.fd = fds[1];
  o.environment = TrueColorXterm();
  {
    TerminalConsole console(clock, o);
    EXPECT_TRUE(console.Headless());
    EXPECT_FALSE(console.Caps().mouse);
    console.Present(SampleScreen(), MouseDriver{});
    EXPECT_TRUE(console.Wait(Millis(1)).empty());
  }
  ::close(fds[1]);
  char c;
  EXPECT_EQ(::read(fds[0], &c, 1), 0) << "nothing was written";
  ::close(fds[0]);
}

// Starts the helper program that takes the terminal, draws, and raises the signal. It is a
// program of its own, not a fork of this one: this one has the pseudo-terminal's pump
// thread, and a forked copy could block for ever on a lock that thread held.
pid_t StartSignalChild(const PtyTerminal& pty, int sig, bool ownGroup = false,
                       std::string mode = "pointer") {
  std::string path = std::string(TEMPRIX_BIN_DIR) + "/terminal_signal_child";
  std::string fd = std::to_string(pty.Slave());
  std::string signal = std::to_string(sig);
  std::array<char*, 5> argv = {path.data(), fd.data(), signal.data(), mode.data(), nullptr};
  posix_spawnattr_t attr;
  ::posix_spawnattr_init(&attr);
  if (ownGroup) {
    ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    ::posix_spawnattr_setpgroup(&attr, 0);
  }
  pid_t pid = -1;
  int rc = ::posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), environ);
  ::posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -1;
}

// A child process takes the terminal, draws, and is hit by a signal; the terminal must
// come back as it was found.
void RunChildUntilSignal(PtyTerminal& pty, int sig, const std::string& mode) {
  pid_t pid = StartSignalChild(pty, sig, false, mode);
  ASSERT_GE(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status)) << "signal " << sig;
  if (WIFSIGNALED(status)) {
    EXPECT_EQ(WTERMSIG(status), sig);
  }
}

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGABRT};

// The screen stays with the mouse pointer taken away and the prompt on the row below the
// frame, wherever the program had its cursor; a program that clears the screen when it
// ends clears it then too.
TEST(TerminalConsole, EndAndCrashSignalsRestoreTheTerminalAndStillEndTheProgram) {
  for (int sig : kEndingSignals) {
    SCOPED_TRACE(::testing::Message() << "signal " << sig);
    PtyTerminal pty;
    termios found = pty.Settings();
    RunChildUntilSignal(pty, sig, "pointer");
    pty.Sync();
    EXPECT_TRUE(SameSettings(pty.Settings(), found));
    pty.With([](VtScreen& vt) {
      EXPECT_EQ(vt.Row(10, 20, 38), "PERSONALITY TEMPRIX");
      EXPECT_EQ(vt.mouseMode, VTERM_PROP_MOUSE_NONE);
      EXPECT_TRUE(vt.cursorVisible);
      EXPECT_EQ(vt.Cursor(), std::pair(24, 1)) << "below the frame";
      VTermScreenCell pointed = vt.Cell(13, 41);
      EXPECT_EQ(pointed.bg.rgb.blue, 0xAA) << "the pointer's cell in the screen's colours";
      EXPECT_EQ(pointed.bg.rgb.red, 0);
    });
  }
  PtyTerminal pty;
  RunChildUntilSignal(pty, SIGTERM, "cleared");
  pty.Sync();
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.Row(10, 1, 80), std::string(80, ' '));
    EXPECT_EQ(vt.Cursor(), std::pair(1, 1));
  });
}

TEST(TerminalConsole, SuspendGivesTheTerminalBackAndResumeRepaints) {
  PtyTerminal pty;
  termios found = pty.Settings();
  // A group of its own under this one: the kernel discards stop signals in an orphaned
  // process group, which is what the test runner's group is when no shell runs jobs.
  pid_t pid = StartSignalChild(pty, SIGTSTP, true);
  ASSERT_GE(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(SameSettings(pty.Settings(), found)) << "stopped with the terminal given back";
  pty.Sync();
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.mouseMode, VTERM_PROP_MOUSE_NONE);
    EXPECT_EQ(vt.Cursor(), std::pair(25, 1)) << "the shell's Stopped goes on the last row";
    EXPECT_EQ(vt.Cell(13, 41).bg.rgb.blue, 0xAA) << "no pointer left behind";
  });
  // The shell writes over the screen meanwhile.
  std::string shell = "\x1b[10;1H[1]+  Stopped                 temprix";
  (void)!::write(pty.Slave(), shell.data(), shell.size());

  ::kill(pid, SIGCONT);
  for (int i = 0; i < 5000 && (pty.Settings().c_lflag & ICANON); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(pty.Settings().c_lflag & ICANON) << "raw again after SIGCONT";
  pty.Sync();
  pty.Type("q");
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  pty.Sync();
  EXPECT_TRUE(SameSettings(pty.Settings(), found));
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.Row(10, 1, 38), std::string(19, ' ') + "PERSONALITY TEMPRIX");
  });
}

}  // namespace
}  // namespace temprix
