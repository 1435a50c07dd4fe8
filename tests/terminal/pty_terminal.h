#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/terminal/vt_screen.h"

namespace temprix::testing {

// A pseudo-terminal with a terminal emulator (libvterm) on its far side, as a user's
// terminal window: what the program writes to the slave side shows on the emulator's
// screen, and the emulator answers queries as a real terminal does. A thread moves the
// bytes, so a program blocked on the terminal's answer gets it.
class PtyTerminal {
 public:
  PtyTerminal(int rows = 25, int cols = 80) : vt_(rows, cols) {
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &ws) != 0) {
      throw std::runtime_error("openpty failed");
    }
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    stopRead_ = fds[0], stopWrite_ = fds[1];
    pump_ = std::thread([this] { Pump(); });
  }
  ~PtyTerminal() {
    char c = 'x';
    (void)!::write(stopWrite_, &c, 1);
    pump_.join();
    for (int fd : {master_, slave_, stopRead_, stopWrite_}) ::close(fd);
  }
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  int Slave() const { return slave_; }
  termios Settings() const {
    termios t{};
    ::tcgetattr(slave_, &t);
    return t;
  }

  // The user types (or the mouse reports): bytes from the terminal to the program.
  void Type(std::string_view bytes) { (void)!::write(master_, bytes.data(), bytes.size()); }
  void Resize(int rows, int cols) {
    std::lock_guard lock(mutex_);
    winsize ws{};
    ws.ws_row = static_cast<unsigned short>(rows);
    ws.ws_col = static_cast<unsigned short>(cols);
    ::ioctl(master_, TIOCSWINSZ, &ws);
    vt_.Resize(rows, cols);
  }

  // Returns once everything written to the slave side so far is on the emulator's screen:
  // a marker is written behind it and waited for.
  void Sync() {
    std::unique_lock lock(mutex_);
    int want = marks_ + 1;
    lock.unlock();
    (void)!::write(slave_, kMark.data(), kMark.size());
    lock.lock();
    cv_.wait(lock, [&] { return marks_ >= want; });
  }

  // Reads the screen (or the bytes received) under the pump's lock.
  template <class F>
  auto With(F f) {
    std::lock_guard lock(mutex_);
    return f(vt_);
  }
  // Bytes the program wrote since the last call (markers left out).
  std::string TakeOutput() {
    std::lock_guard lock(mutex_);
    return std::exchange(output_, {});
  }

 private:
  static constexpr std::string_view kMark = "\x1b]7777;sync\x07";

  void Pump() {
    std::string pending;
    for (;;) {
      pollfd fds[2] = {{master_, POLLIN, 0}, {stopRead_, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) continue;
      if (fds[1].revents) return;
      char buf[8192];
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) continue;
      std::lock_guard lock(mutex_);
      pending.append(buf, static_cast<std::size_t>(n));
      for (;;) {
        std::size_t at = pending.find(kMark);
        if (at == std::string::npos) break;
        Show(pending.substr(0, at));
        pending.erase(0, at + kMark.size());
        ++marks_;
        cv_.notify_all();
      }
      // Hold back what may be the start of a marker.
      std::size_t keep = 0;
      for (std::size_t k = std::min(pending.size(), kMark.size() - 1); k > 0; --k) {
        if (kMark.substr(0, k) == std::string_view(pending).substr(pending.size() - k)) {
          keep = k;
          break;
        }
      }
      Show(pending.substr(0, pending.size() - keep));
      pending.erase(0, pending.size() - keep);
    }
  }
  void Show(const std::string& bytes) {
    if (bytes.empty()) return;
    output_ += bytes;
    vt_.Feed(bytes);
    if (!vt_.answers.empty()) {
      (void)!::write(master_, vt_.answers.data(), vt_.answers.size());
      vt_.answers.clear();
    }
  }

  VtScreen vt_;
  int master_ = -1, slave_ = -1;
  int stopRead_ = -1, stopWrite_ = -1;
  std::mutex mutex_;
  std::condition_variable cv_;
  int marks_ = 0;
  std::string output_;
  std::thread pump_;
};

}  // namespace temprix::testing
