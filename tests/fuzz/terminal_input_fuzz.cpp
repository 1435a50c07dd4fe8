// The terminal input decoder on arbitrary bytes, cut into reads at arbitrary places with
// time passing between them: it never crashes, never holds bytes back for ever, and hands
// out only well-formed keys and mouse reports.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/terminal_input.h"

using temprix::InputDecoder;
using temprix::InputEvent;
using temprix::KeyEvent;
using temprix::Millis;
using temprix::MouseEvent;

namespace {
void Check(const std::vector<InputEvent>& events) {
  for (const InputEvent& e : events) {
    if (const auto* k = std::get_if<KeyEvent>(&e)) {
      bool ok = k->key.size() == 1 || (k->key.size() == 2 && k->key[0] == '\0');
      if (!ok) std::abort();
    } else {
      const auto& m = std::get<MouseEvent>(e);
      if (m.x < 0 || m.x > 639 || m.y < 0 || m.y > 199 || m.buttons < 0 || m.buttons > 7 ||
          m.wheel < -1 || m.wheel > 1) {
        std::abort();
      }
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // First byte: UTF-8 or Latin-1 input; the rest: chunks, each led by a length and a pause.
  InputDecoder decoder({Millis(25), (data[0] & 1) != 0});
  std::vector<InputEvent> events;
  Millis now(0);
  std::size_t i = 1;
  while (i < size) {
    std::size_t len = std::min<std::size_t>(data[i] % 16, size - i - 1);
    Millis pause(data[i] / 16 * 4);
    ++i;
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + i), len), now, events);
    i += len;
    now += pause;
    decoder.Expire(now, events);
  }
  now += Millis(1000);
  decoder.Expire(now, events);
  if (decoder.Deadline()) std::abort();  // everything held back is given up by now
  Check(events);
  return 0;
}
