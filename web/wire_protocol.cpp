/*
 * Checks and decodes the messages that pass between the page, the server and TEMPRIX.
 * ParsePageMessage sorts a page's message by its first byte, EndReasonWord names a session's end
 * for the page, and CheckedCue lets a sound cue through only in its exact form. No state is kept
 * between calls.
 */
#include "web/wire_protocol.h"

namespace temprix::web {

namespace {
// A screen size in pixels: what a window can be, no more.
bool ParseSize(std::string_view text, int& out) {
  // Five digits at most keep the value below 100000, so it cannot overflow; out is written only on
  // success.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 80 || value > 16000) return false;
  out = value;
  return true;
}
}  // namespace

// The bytes returned for keys point into the given message and last no longer than it does.
std::optional<PageMessage> ParsePageMessage(std::span<const unsigned char> message) {
  if (message.empty() || message.size() > kMostMessageBytes) return std::nullopt;
  std::string_view rest(reinterpret_cast<const char*>(message.data()) + 1, message.size() - 1);
  switch (message[0]) {
    case 'h': {
      PageMessage hello{PageMessage::Kind::Hello, {}};
      int w = 0, h = 0;
      size_t x = rest.find('x');
      // Both numbers must pass or neither counts: "1280x800" gives both, "1280x50" gives 0 and 0,
      // and the hello still stands.
      if (x != std::string_view::npos && ParseSize(rest.substr(0, x), w) &&
          ParseSize(rest.substr(x + 1), h)) {
        hello.pixelWidth = w;
        hello.pixelHeight = h;
      }
      return hello;
    }
    case 'k':
      if (rest.empty()) return std::nullopt;
      return PageMessage{PageMessage::Kind::Keys, rest};
    default:
      return std::nullopt;
  }
}

std::string_view EndReasonWord(EndReason reason) {
  switch (reason) {
    case EndReason::None:
    case EndReason::Closed:
      return "closed";
    case EndReason::Ended:
      return "ended";
    case EndReason::Idle:
      return "idle";
    case EndReason::Shutdown:
      return "shutdown";
    case EndReason::Failed:
      return "failed";
  }
  return "closed";
}

// "440:100 880:50" passes, with or without one line end; a second blank between tones or a blank
// at the end is refused.
std::optional<std::string> CheckedCue(std::string_view message) {
  if (!message.empty() && message.back() == '\n') message.remove_suffix(1);
  if (message.empty() || message.size() > 32 * 12) return std::nullopt;
  int tones = 0;
  size_t i = 0;
  while (i < message.size()) {
    size_t digits = 0;
    for (; i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i) ++digits;
    if (digits == 0 || digits > 5 || i >= message.size() || message[i] != ':') return std::nullopt;
    ++i;
    digits = 0;
    for (; i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i) ++digits;
    if (digits == 0 || digits > 6) return std::nullopt;
    if (++tones > 32) return std::nullopt;
    if (i < message.size()) {
      if (message[i] != ' ') return std::nullopt;
      if (++i == message.size()) return std::nullopt;
    }
  }
  return std::string(message);
}

}  // namespace temprix::web
