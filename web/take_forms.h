#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "web/take_rules.h"

namespace temprix::web {

// What a form posts, as application/x-www-form-urlencoded, and the keys that guard it.

// The most a form's body may hold; a longer one is refused before it is read.
inline constexpr size_t kMostFormBytes = 8 * 1024;

// The fields of a body: "do" the button, "w" each ticked word (1 to 4), "text" the typed
// entry, "t" the form token, "v" the change the page was made at. Nothing for a body that
// is not well formed.
struct PostedForm {
  TakeForm form;
  std::string token;
  int version = -1;
};
std::optional<PostedForm> ParseFormBody(std::string_view body);

// The server's secret: 32 random bytes kept in the file (mode 0600), made the first time,
// so that the form tokens survive a restart. Throws std::runtime_error when it cannot be
// read or made, or when the file can be read by others.
std::string LoadOrMakeSecret(const std::filesystem::path& file);

// The form token of a browser key: a keyed hash of it, so the server keeps no table.
std::string FormToken(std::string_view secret, std::string_view browserKey);

// A browser key as the pages and the screens take it: 32 lower-case hex digits.
bool IsBrowserKey(std::string_view key);
std::string MakeBrowserKey();

}  // namespace temprix::web
