#pragma once
#include <signal.h>
#include <termios.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <string_view>
#include <vector>

namespace temprix {

// Gives the terminal back whenever a signal ends or stops the program, and reports window
// changes and resumption through a self-pipe that the input wait watches.
//
// A signal handler can reach no object, so while a TerminalSignals lives one static pointer
// names it. It is the program's single piece of global state, and on purpose: it is the
// only way a handler can restore the terminal. Everything it leads to is what an
// async-signal-safe handler may use: a descriptor, the two line settings, bytes prepared in
// advance, and a flag.
//
// Ends (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and crashes (SIGSEGV, SIGBUS, SIGFPE, SIGILL,
// SIGABRT): the screen's modes are switched off, the line settings restored, and the signal
// raised again with its default action, so the program dies of it as it would have.
// SIGTSTP: the same, then the program stops; on SIGCONT the raw settings come back and the
// wait repaints the screen. A signal that was ignored when the program started stays ignored.
class TerminalSignals {
 public:
  TerminalSignals(int ttyFd, const termios& found, const termios& raw);
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable when a handler has something to report.
  int WakeFd() const { return wakeRead_; }

  // The bytes a handler writes before it restores the line settings: the screen tidied
  // (the mouse pointer taken away), modes off, the cursor shown and placed; one set for the
  // ends, one for a stop. Kept in two buffers so a handler always finds a whole one.
  void SetLeaveBytes(std::string_view onEnd, std::string_view onStop);
  // While a child program has the terminal, the handlers leave it alone.
  void SetReleased(bool released) { released_.store(released); }
  // The child program that has the terminal (0: none). An end signal is passed on to it and
  // its end awaited (kChildGraceMillis at most, then it is killed), so that it neither runs on
  // orphaned nor leaves the terminal in its modes; then the terminal is given back here.
  void SetChild(pid_t pid) { child_.store(pid); }
  static constexpr int kChildGraceMillis = 3000;
  // A flag that is set while the program is saving what the user did (a write on another
  // thread): an end signal waits for it to clear (kSettleMillis at most) before the program
  // ends, so the last change shown on the screen is not lost with it. Null: nothing to wait for.
  void HoldEndWhile(const std::atomic<bool>* busy) { busy_.store(busy); }
  static constexpr int kSettleMillis = 1000;
  // A file an end signal removes, once the writes have settled, before the program dies
  // (empty: none; a path too long to keep is not kept). Kept in two buffers, as the leave
  // bytes are, so a handler always finds a whole one.
  void RemoveOnEnd(std::string_view path);

  struct Report {
    bool resized = false;
    bool resumed = false;
  };
  // What the handlers reported since the last call (drains the pipe).
  Report Take();

 private:
  static void OnEnd(int sig);
  static void OnStop(int sig);
  static void OnContinue(int sig);
  static void OnResize(int sig);
  void GiveBack(bool stopping) const;
  void EndChild(int sig);
  void SettleWrites() const;
  void Notify(char what) const;
  void Install(int sig, void (*handler)(int), int flags);

  static inline std::atomic<TerminalSignals*> active_{nullptr};
  static_assert(std::atomic<TerminalSignals*>::is_always_lock_free);

  int tty_;
  termios found_;
  termios raw_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  struct Leave {
    std::array<char, 512> bytes{};
    std::size_t endSize = 0, stopSize = 0;  // the stop's bytes follow the end's
  };
  std::array<Leave, 2> leave_{};
  std::atomic<int> leaveIndex_{0};
  std::atomic<bool> released_{false};
  std::atomic<pid_t> child_{0};
  std::atomic<const std::atomic<bool>*> busy_{nullptr};
  std::array<std::array<char, 4096>, 2> removeOnEnd_{};
  std::atomic<int> removeIndex_{-1};
  TerminalSignals* previous_ = nullptr;
  std::vector<std::pair<int, struct sigaction>> saved_;
  std::vector<char> altStack_;
  stack_t savedAltStack_{};
  bool altStackSet_ = false;
};

}  // namespace temprix
