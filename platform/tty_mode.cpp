/*
 * Reads the terminal's settings once, derives the raw ones from that copy and switches between the
 * two. When the first read fails, both switches do nothing.
 */
#include "platform/tty_mode.h"

#include <unistd.h>

namespace temprix {

TtyMode::TtyMode(int fd) : fd_(fd) {
  valid_ = fd >= 0 && ::tcgetattr(fd, &found_) == 0;
  if (!valid_) return;
  // Starting from the found settings keeps whatever is not changed below, such as the line speed.
  rawSettings_ = found_;
  rawSettings_.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                                 ICRNL | IXON | IXOFF);
  // Without output processing a line feed no longer brings a carriage return with it.
  rawSettings_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  rawSettings_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  rawSettings_.c_lflag |= ISIG;
  rawSettings_.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  rawSettings_.c_cflag |= CS8;
  // ISIG stays on, so the quit key has to be disabled by itself.
  rawSettings_.c_cc[VQUIT] = _POSIX_VDISABLE;
  // Reads return what is there, at once: the waits are done by poll().
  rawSettings_.c_cc[VMIN] = 0;
  rawSettings_.c_cc[VTIME] = 0;
}

TtyMode::~TtyMode() {
  if (raw_) Restore();
}

void TtyMode::EnterRaw() {
  if (!valid_) return;
  ::tcsetattr(fd_, TCSADRAIN, &rawSettings_);  // keys typed ahead stay
  raw_ = true;
}

void TtyMode::Restore() {
  if (!valid_) return;
  ::tcsetattr(fd_, TCSAFLUSH, &found_);
  raw_ = false;
}

}  // namespace temprix
