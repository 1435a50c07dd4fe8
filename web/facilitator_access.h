#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace temprix::web {

// The places the facilitator's token may come from, read in this order: the first one
// given wins, the others are not looked at.
struct FacilitatorTokenSources {
  std::optional<std::string> option;          // --facilitator-token
  std::optional<std::filesystem::path> file;  // --facilitator-token-file
  std::optional<std::string> environment;     // TEMPRIX_WEB_FACILITATOR_TOKEN
};

struct FacilitatorTokenChoice {
  std::optional<std::string> token;  // nothing: the facilitator's page is off
  std::string error;                 // one line; the server does not start
};

// The token, checked: URL-safe, 16 to 128 characters, and not the takers' token (which
// would otherwise open the facilitator's page to every taker). A file holds the token on
// its first line; blanks and the line end around it are dropped. An empty environment
// variable counts as not given.
FacilitatorTokenChoice ChooseFacilitatorToken(const FacilitatorTokenSources& sources,
                                              std::string_view takersToken);

bool AcceptableFacilitatorToken(std::string_view token);

// HMAC-SHA256 of message under key, its first bytes as lower-case hex.
std::string KeyedDigestHex(std::string_view key, std::string_view message, size_t bytes);

// The token the facilitator's forms carry: derived from its token, so that a page on
// another site, which can make the browser send the cookie but cannot read the page,
// cannot know it.
std::string FacilitatorFormToken(std::string_view facilitatorToken);

// A saved test's name in the facilitator's page: keyed by the facilitator's token, so it
// stays the same from request to request and from run to run, while it tells nothing of
// the file's folder (a browser key, with --private) to whoever sees it.
std::string TestIdentifier(std::string_view facilitatorToken,
                           const std::filesystem::path& relativePath);
// 32 lower-case hex digits, as TestIdentifier makes them.
bool ValidTestIdentifier(std::string_view text);

// The cookie that carries the facilitator's token, apart from the takers' one.
std::string FacilitatorCookieName(int port);

// The value of a field of a form body (application/x-www-form-urlencoded).
std::optional<std::string> FormValue(std::string_view body, std::string_view name);

}  // namespace temprix::web
