/*
 * Finds the terminal and writes to it through an input and an output descriptor, which may be the
 * same number. The ownership flag moves along with them, so a descriptor opened here is closed
 * once, by the object that holds it last, and borrowed ones stay open.
 */
#include "platform/tty_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace temprix {

TtyDevice TtyDevice::Open() {
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) return TtyDevice(fd, fd, true);
  if (::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO)) {
    return TtyDevice(STDIN_FILENO, STDOUT_FILENO, false);
  }
  return None();
}

TtyDevice TtyDevice::Borrow(int fd) {
  if (fd < 0 || !::isatty(fd)) return None();
  return TtyDevice(fd, fd, false);
}

TtyDevice::TtyDevice(TtyDevice&& other) noexcept
    : in_(std::exchange(other.in_, -1)),
      out_(std::exchange(other.out_, -1)),
      owned_(std::exchange(other.owned_, false)) {}

TtyDevice& TtyDevice::operator=(TtyDevice&& other) noexcept {
  if (this != &other) {
    // What this object owns must be closed before its numbers are overwritten, or it would leak.
    Close();
    in_ = std::exchange(other.in_, -1);
    out_ = std::exchange(other.out_, -1);
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

TtyDevice::~TtyDevice() {
  Close();
}

void TtyDevice::Close() {
  if (owned_ && in_ >= 0) ::close(in_);
  // Open stores one descriptor on both sides; the comparison keeps it from being closed twice.
  if (owned_ && out_ >= 0 && out_ != in_) ::close(out_);
  in_ = out_ = -1;
  owned_ = false;
}

bool TtyDevice::Write(std::string_view bytes) const {
  if (out_ < 0) return false;
  while (!bytes.empty()) {
    ssize_t n = ::write(out_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After a short write the rest goes out in the next round: of 100 bytes with 60 taken, the
    // last 40.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace temprix
