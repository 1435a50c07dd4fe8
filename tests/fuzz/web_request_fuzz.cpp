// Any bytes as what a browser sends temprix-web: a page message, a query, a Cookie header,
// an Origin and a Host. Each is read or refused, never a crash; a message read back stays
// within the bytes it came in, and no door opens without the token when one is set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "web/access_token.h"
#include "web/request_rules.h"
#include "web/wire_protocol.h"

using namespace temprix::web;

namespace {
// The input's parts, split at NUL bytes, so that every reader sees its own share.
std::string_view Next(std::string_view& rest) {
  size_t nul = rest.find('\0');
  std::string_view part = rest.substr(0, nul);
  rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
  return part;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view whole(reinterpret_cast<const char*>(data), size);

  if (auto m = ParsePageMessage(std::span(data, size))) {
    if (m->kind == PageMessage::Kind::Keys &&
        (m->bytes.empty() || m->bytes.data() != whole.data() + 1 || m->bytes.size() != size - 1)) {
      std::abort();
    }
    if (m->kind == PageMessage::Kind::Hello && (m->pixelWidth != 0) != (m->pixelHeight != 0)) {
      std::abort();
    }
  }
  if (auto cue = CheckedCue(whole); cue && cue->size() > size) std::abort();

  std::string_view rest = whole;
  std::string_view query = Next(rest);
  std::string_view cookies = Next(rest);
  std::string_view origin = Next(rest);
  std::string_view host = Next(rest);
  (void)QueryValue(query, "token");
  (void)QueryValue(query, "key");
  (void)CookieValue(cookies, TokenCookieName(8437));
  (void)OriginAllowed(origin, host);
  (void)ValidHostName(host);

  const DoorRules guarded{"127.0.0.1", 8437, {"proxy.example"}, "the-real-token-0123456789"};
  if (CheckDoor(guarded, {host, query, cookies}) == DoorVerdict::Open &&
      query.find("the-real-token-0123456789") == std::string_view::npos &&
      query.find('%') == std::string_view::npos &&
      cookies.find("the-real-token-0123456789") == std::string_view::npos) {
    std::abort();
  }
  const DoorRules open{"::1", 8437, {"proxy.example"}, ""};
  (void)CheckDoor(open, {host, query, cookies});
  return 0;
}
