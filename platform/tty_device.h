#pragma once
#include <string_view>

namespace temprix {

// The terminal the program talks to: /dev/tty, else standard input and output when they
// are terminals, else none (the program runs headless). Owns what it opened.
class TtyDevice {
 public:
  static TtyDevice Open();
  // A terminal opened by someone else (a test's pseudo-terminal); not closed here.
  static TtyDevice Borrow(int fd);
  static TtyDevice None() { return TtyDevice(-1, -1, false); }

  TtyDevice(TtyDevice&& other) noexcept;
  TtyDevice& operator=(TtyDevice&& other) noexcept;
  TtyDevice(const TtyDevice&) = delete;
  TtyDevice& operator=(const TtyDevice&) = delete;
  ~TtyDevice();

  bool Present() const { return in_ >= 0; }
  int In() const { return in_; }
  int Out() const { return out_; }
  // Writes all bytes: one write() unless the kernel takes fewer. False when the terminal
  // is gone.
  bool Write(std::string_view bytes) const;

 private:
  TtyDevice(int in, int out, bool owned) : in_(in), out_(out), owned_(owned) {}
  void Close();

  int in_ = -1;
  int out_ = -1;
  bool owned_ = false;
};

}  // namespace temprix
