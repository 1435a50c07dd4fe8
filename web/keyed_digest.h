#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace temprix::web {

// HMAC-SHA256 of message under key, its first `bytes` bytes (at most 32) as lower-case
// hex: what the takers' forms and the facilitator's page derive their tokens with.
std::string KeyedDigestHex(std::string_view key, std::string_view message, size_t bytes);

}  // namespace temprix::web
