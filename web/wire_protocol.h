#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "web/session_life.h"

namespace temprix::web {

// The messages between the page and the server, one WebSocket binary message each, its
// first byte naming the kind:
//   page to server:  'h' the page is attached and answers terminal queries (starts TEMPRIX);
//                        "WIDTHxHEIGHT" may follow: the screen's size in pixels
//                    'k' bytes typed or mouse reports, as a terminal sends them
//   server to page:  'o' bytes of TEMPRIX's screen output
//                    's' a sound cue: "HZ:MS HZ:MS ..."
//                    'e' the session ended: "closed", "ended", "idle", "full", "shutdown",
//                        "failed"
inline constexpr size_t kMostMessageBytes = 4096;

struct PageMessage {
  enum class Kind { Hello, Keys } kind;
  std::string_view bytes;  // for Keys
  int pixelWidth = 0;      // for Hello: 0 when not given or out of bounds
  int pixelHeight = 0;
};
// Nothing for a message that is empty, too long or of no known kind.
std::optional<PageMessage> ParsePageMessage(std::span<const unsigned char> message);

std::string_view EndReasonWord(EndReason reason);

// A cue from TEMPRIX, checked before it goes on to the page: tones of digits "HZ:MS"
// separated by blanks, at most 32 of them, a line end at most at the end. Nothing when the
// message is no cue.
std::optional<std::string> CheckedCue(std::string_view message);

}  // namespace temprix::web
