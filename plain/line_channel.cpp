/*
 * Carries the dialogue's lines over file descriptors or over strings. StandardLines gathers raw
 * reads in pendingIn_ until a line end turns up and holds output in pendingOut_ until Flush. Once
 * set, ended_ and broken_ stay set, so no further read or write is tried.
 */
#include "plain/line_channel.h"

#include <errno.h>
#include <unistd.h>

#include <utility>

namespace temprix {

StandardLines::StandardLines(int inFd, int outFd)
    : in_(inFd), out_(outFd), echoes_(::isatty(inFd) == 1) {}

std::optional<std::string> StandardLines::ReadLine() {
  for (;;) {
    // Buffered lines are served before reading again: a read that brings "a\nb\n" answers two
    // calls.
    if (std::size_t end = pendingIn_.find('\n'); end != std::string::npos) {
      std::string line = pendingIn_.substr(0, end);
      pendingIn_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (ended_) {
      // A last line without its line end still counts; after it, the input has ended.
      if (pendingIn_.empty()) return std::nullopt;
      return std::exchange(pendingIn_, {});
    }
    char buffer[4096];
    ssize_t n = ::read(in_, buffer, sizeof buffer);
    if (n > 0) {
      pendingIn_.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      // The end of input, a dropped connection or no input at all end the dialogue alike.
      ended_ = true;
    }
  }
}

bool StandardLines::Write(std::string_view text) {
  pendingOut_ += text;
  return !broken_;
}

bool StandardLines::Flush() {
  std::string_view rest = pendingOut_;
  while (!rest.empty() && !broken_) {
    ssize_t n = ::write(out_, rest.data(), rest.size());
    if (n > 0) {
      // write may take only part of the text, so the loop goes on with what is left.
      rest.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno != EINTR) {
      broken_ = true;
    }
  }
  pendingOut_.clear();
  return !broken_;
}

std::optional<std::string> StringLines::ReadLine() {
  if (position_ >= input_.size()) return std::nullopt;
  std::size_t end = input_.find('\n', position_);
  if (end == std::string::npos) end = input_.size();
  std::string line = input_.substr(position_, end - position_);
  // Without a final line end this lands one past the size, which the >= above allows for.
  position_ = end + 1;
  ++linesRead_;
  return line;
}

}  // namespace temprix
