/*
 * Reads the forms posted to the test page and makes the keys and tokens that go with them.
 * FormToken derives a form's token from a browser key and the secret of LoadOrMakeSecret, and
 * ParseFormBody gets the posted token back out of a body. Comparing the two is left to the caller,
 * as is judging what the form asks for. Nothing is kept between calls but the secret's file.
 */
#include "web/take_forms.h"
#include "web/access_token.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include "platform/child_process.h"
#include "web/keyed_digest.h"

namespace temprix::web {

namespace {

constexpr size_t kSecretBytes = 32;

std::string Hex(const unsigned char* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// getrandom may give fewer bytes than asked for, so it is called until the buffer is full.
void RandomBytes(unsigned char* out, size_t n) {
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::getrandom(out + got, n - got, 0);
    if (r < 0) throw std::runtime_error("no random bytes");
    got += static_cast<size_t>(r);
  }
}

}  // namespace

// Fields may come in any order. A repeated one keeps its last value, except "w", which gathers up
// to 8. Unknown names are ignored, but a field that does not decode refuses the whole body.
std::optional<PostedForm> ParseFormBody(std::string_view body) {
  if (body.size() > kMostFormBytes) return std::nullopt;
  PostedForm posted;
  while (!body.empty()) {
    const size_t amp = body.find('&');
    std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    std::optional<std::string> name = PercentDecode(pair.substr(0, eq));
    std::optional<std::string> value =
        PercentDecode(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    if (*name == "do") {
      posted.form.action = *value;
    } else if (*name == "text") {
      posted.form.text = *value;
    } else if (*name == "t") {
      posted.token = *value;
    } else if (*name == "v") {
      int v = -1;
      auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), v);
      if (ec != std::errc() || end != value->data() + value->size()) return std::nullopt;
      posted.version = v;
    } else if (*name == "w") {
      // A number outside 1 to 4 is kept, so that the group's rules refuse it.
      int w = 0;
      auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), w);
      if (ec != std::errc() || end != value->data() + value->size()) return std::nullopt;
      if (posted.form.words.size() >= 8) return std::nullopt;
      posted.form.words.push_back(w);
    }
  }
  return posted;
}

std::string LoadOrMakeSecret(const std::filesystem::path& file) {
  UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.Valid()) {
    std::array<unsigned char, kSecretBytes> bytes{};
    RandomBytes(bytes.data(), bytes.size());
    const std::string hex = Hex(bytes.data(), bytes.size());
    // Any failed open leads here, not just a missing file. O_EXCL then makes this open fail if the
    // file exists, so a secret that could not be opened is not overwritten.
    UniqueFd out(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!out.Valid() ||
        ::write(out.Get(), hex.data(), hex.size()) != static_cast<ssize_t>(hex.size()) ||
        ::fsync(out.Get()) != 0) {
      throw std::runtime_error("cannot write the secret " + file.string());
    }
    return hex;
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 077) != 0) {
    throw std::runtime_error(file.string() + " must be a file only its owner can read (mode 0600)");
  }
  char buffer[128];
  const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
  // A file made here holds 64 hex digits; 32 bytes are the least accepted. A failed read gives -1
  // and ends here too.
  if (n < static_cast<ssize_t>(kSecretBytes))
    throw std::runtime_error("the secret " + file.string() + " is too short");
  return std::string(buffer, static_cast<size_t>(n));
}

std::string FormToken(std::string_view secret, std::string_view browserKey) {
  // The prefix sets this digest apart from one of the bare key under the same secret.
  return KeyedDigestHex(secret, "form:" + std::string(browserKey), 16);
}

bool IsBrowserKey(std::string_view key) {
  return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

std::string MakeBrowserKey() {
  // 16 bytes give the 32 digits IsBrowserKey asks for.
  std::array<unsigned char, 16> bytes{};
  RandomBytes(bytes.data(), bytes.size());
  return Hex(bytes.data(), bytes.size());
}

}  // namespace temprix::web
