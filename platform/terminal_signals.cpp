#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace temprix {

namespace {
constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kAltStackSize = 64 * 1024;
}  // namespace

TerminalSignals::TerminalSignals(int ttyFd, const termios& found, const termios& raw)
    : tty_(ttyFd), found_(found), raw_(raw) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = fds[0];
    wakeWrite_ = fds[1];
  }
  // Crash handlers run on a stack of their own, so a stack overflow still restores.
  altStack_.resize(kAltStackSize);
  stack_t ss{};
  ss.ss_sp = altStack_.data();
  ss.ss_size = altStack_.size();
  altStackSet_ = ::sigaltstack(&ss, &savedAltStack_) == 0;

  previous_ = active_.exchange(this);
  for (int sig : kEndSignals) Install(sig, OnEnd, SA_RESETHAND);
  for (int sig : kCrashSignals) Install(sig, OnEnd, SA_RESETHAND | SA_ONSTACK);
  Install(SIGTSTP, OnStop, SA_RESTART);
  Install(SIGCONT, OnContinue, SA_RESTART);
  Install(SIGWINCH, OnResize, SA_RESTART);
}

TerminalSignals::~TerminalSignals() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    ::sigaction(it->first, &it->second, nullptr);
  }
  active_.store(previous_);
  if (altStackSet_) ::sigaltstack(&savedAltStack_, nullptr);
  if (wakeRead_ >= 0) ::close(wakeRead_);
  if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

void TerminalSignals::Install(int sig, void (*handler)(int), int flags) {
  struct sigaction old {};
  if (::sigaction(sig, nullptr, &old) != 0) return;
  if (old.sa_handler == SIG_IGN && sig != SIGWINCH && sig != SIGCONT) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  if (::sigaction(sig, &action, nullptr) == 0) saved_.emplace_back(sig, old);
}

void TerminalSignals::SetLeaveBytes(std::string_view onEnd, std::string_view onStop) {
  int next = 1 - leaveIndex_.load();
  Leave& leave = leave_[static_cast<std::size_t>(next)];
  leave.endSize = std::min(onEnd.size(), leave.bytes.size());
  leave.stopSize = std::min(onStop.size(), leave.bytes.size() - leave.endSize);
  std::memcpy(leave.bytes.data(), onEnd.data(), leave.endSize);
  std::memcpy(leave.bytes.data() + leave.endSize, onStop.data(), leave.stopSize);
  leaveIndex_.store(next);
}

TerminalSignals::Report TerminalSignals::Take() {
  Report report;
  char buf[64];
  for (;;) {
    ssize_t n = ::read(wakeRead_, buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == 'w') report.resized = true;
      if (buf[i] == 'c') report.resumed = true;
    }
  }
  return report;
}

// The rest runs in signal handlers: only async-signal-safe calls from here on.

void TerminalSignals::GiveBack(bool stopping) const {
  if (released_.load()) return;
  // CAN first: it ends an escape sequence that the interrupted write left half-sent.
  ssize_t ignored = ::write(tty_, "\x18", 1);
  const Leave& leave = leave_[static_cast<std::size_t>(leaveIndex_.load())];
  if (stopping) {
    ignored = ::write(tty_, leave.bytes.data() + leave.endSize, leave.stopSize);
  } else {
    ignored = ::write(tty_, leave.bytes.data(), leave.endSize);
  }
  (void)ignored;
  ::tcflush(tty_, TCIFLUSH);
  ::tcsetattr(tty_, TCSANOW, &found_);
}

void TerminalSignals::Notify(char what) const {
  if (wakeWrite_ < 0) return;
  ssize_t ignored = ::write(wakeWrite_, &what, 1);
  (void)ignored;
}

void TerminalSignals::EndChild(int sig) {
  pid_t pid = child_.exchange(0);
  if (pid <= 0) return;
  ::kill(pid, sig);
  // Polled, since a handler can wait for nothing else; the child's own handlers give the
  // terminal back as it ends, and most children end within the first few polls.
  timespec tick{0, 10 * 1000 * 1000};
  int status = 0;
  for (int waited = 0; waited < kChildGraceMillis; waited += 10) {
    pid_t got = ::waitpid(pid, &status, WNOHANG);
    if (got == pid || (got < 0 && errno != EINTR)) {
      released_.store(false);
      return;
    }
    ::nanosleep(&tick, nullptr);
  }
  ::kill(pid, SIGKILL);
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  released_.store(false);
}

void TerminalSignals::SettleWrites() const {
  const std::atomic<bool>* busy = busy_.load();
  if (!busy) return;
  // The writing thread runs on while this handler waits; polled, as in EndChild.
  timespec tick{0, 5 * 1000 * 1000};
  for (int waited = 0; waited < kSettleMillis && busy->load(); waited += 5) {
    ::nanosleep(&tick, nullptr);
  }
}

void TerminalSignals::RemoveOnEnd(std::string_view path) {
  if (path.empty() || path.size() >= removeOnEnd_[0].size()) {
    removeIndex_.store(-1);
    return;
  }
  const int next = removeIndex_.load() == 0 ? 1 : 0;
  std::array<char, 4096>& buffer = removeOnEnd_[static_cast<std::size_t>(next)];
  std::copy(path.begin(), path.end(), buffer.begin());
  buffer[path.size()] = '\0';
  removeIndex_.store(next);
}

void TerminalSignals::OnEnd(int sig) {
  int savedErrno = errno;
  if (TerminalSignals* self = active_.load()) {
    // Ends (not crashes, which may come from the child's own waiting code) reach the child.
    const bool ending = sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT;
    if (ending) self->EndChild(sig);
    self->GiveBack(false);
    // Only an end, never a crash: a crash may have stopped the writer itself.
    if (ending) self->SettleWrites();
    if (const int i = self->removeIndex_.load(); ending && i >= 0) {
      ::unlink(self->removeOnEnd_[static_cast<std::size_t>(i)].data());
    }
  }
  // SA_RESETHAND put the default action back: the signal raised again ends the program
  // (at the latest when this handler returns).
  ::raise(sig);
  errno = savedErrno;
}

void TerminalSignals::OnStop(int) {
  int savedErrno = errno;
  if (TerminalSignals* self = active_.load()) self->GiveBack(true);
  struct sigaction stop {};
  struct sigaction ours {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  ::raise(SIGTSTP);  // stops here; SIGCONT carries on below
  ::sigaction(SIGTSTP, &ours, nullptr);
  errno = savedErrno;
}

void TerminalSignals::OnContinue(int) {
  int savedErrno = errno;
  if (TerminalSignals* self = active_.load(); self && !self->released_.load()) {
    ::tcsetattr(self->tty_, TCSANOW, &self->raw_);
    self->Notify('c');
  }
  errno = savedErrno;
}

void TerminalSignals::OnResize(int) {
  int savedErrno = errno;
  if (TerminalSignals* self = active_.load()) self->Notify('w');
  errno = savedErrno;
}

}  // namespace temprix
