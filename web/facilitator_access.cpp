/*
 * Settles which token opens the facilitator's page and derives further values from it.
 * ChooseFacilitatorToken takes the first source given and passes it through Checked, which yields
 * either a token or an error, never both. The form token and the test identifiers are keyed
 * digests of that token, so they change when it changes and need not be stored.
 */
#include "web/facilitator_access.h"

#include <nettle/hmac.h>

#include <fstream>

#include "web/access_token.h"

namespace temprix::web {

namespace {

std::string_view Trimmed(std::string_view s) {
  // The carriage return is among the blanks because the file is read in binary, where getline
  // leaves it at the end of a CR LF line.
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

FacilitatorTokenChoice Checked(std::string token, std::string_view from,
                               std::string_view takersToken) {
  FacilitatorTokenChoice choice;
  if (!AcceptableFacilitatorToken(token)) {
    choice.error = std::string(from) + " needs 16 to 128 letters, digits or - _ . ~";
  } else if (!takersToken.empty() && token == takersToken) {
    choice.error = "the facilitator's token must differ from the takers' token";
  } else {
    choice.token = std::move(token);
  }
  return choice;
}

}  // namespace

bool AcceptableFacilitatorToken(std::string_view token) {
  if (token.size() < 16 || token.size() > 128) return false;
  for (char c : token) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '_' || c == '.' || c == '~';
    if (!ok) return false;
  }
  return true;
}

FacilitatorTokenChoice ChooseFacilitatorToken(const FacilitatorTokenSources& sources,
                                              std::string_view takersToken) {
  // The option is checked exactly as typed, while the file's line and the environment's value are
  // trimmed first. An empty option is an error, not a way to turn the page off.
  if (sources.option) return Checked(*sources.option, "--facilitator-token", takersToken);
  if (sources.file) {
    std::ifstream in(*sources.file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
      FacilitatorTokenChoice choice;
      choice.error = "cannot read the facilitator's token from " + sources.file->string();
      return choice;
    }
    return Checked(std::string(Trimmed(line)), "--facilitator-token-file", takersToken);
  }
  if (sources.environment && !sources.environment->empty()) {
    return Checked(std::string(Trimmed(*sources.environment)), "TEMPRIX_WEB_FACILITATOR_TOKEN",
                   takersToken);
  }
  // With neither token nor error set, the facilitator's page is off and the start goes on.
  return {};
}

std::string KeyedDigestHex(std::string_view key, std::string_view message, size_t bytes) {
  hmac_sha256_ctx ctx;
  hmac_sha256_set_key(&ctx, key.size(), reinterpret_cast<const uint8_t*>(key.data()));
  hmac_sha256_update(&ctx, message.size(), reinterpret_cast<const uint8_t*>(message.data()));
  uint8_t digest[SHA256_DIGEST_SIZE];
  hmac_sha256_digest(&ctx, sizeof digest, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // A request for more bytes than the digest's 32 is cut to 32, so the text has at most 64 digits.
  for (size_t i = 0; i < bytes && i < sizeof digest; ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string FacilitatorFormToken(std::string_view facilitatorToken) {
  // This fixed message differs from those of TestIdentifier, which begin otherwise, so the two
  // uses of the same key do not yield each other's values.
  return KeyedDigestHex(facilitatorToken, "temprix facilitator form", 24);
}

std::string TestIdentifier(std::string_view facilitatorToken,
                           const std::filesystem::path& relativePath) {
  // 16 bytes give the 32 digits that ValidTestIdentifier demands, so change both together. The
  // generic form of the path has forward slashes on every platform.
  return KeyedDigestHex(facilitatorToken, "temprix test " + relativePath.generic_string(), 16);
}

bool ValidTestIdentifier(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string FacilitatorCookieName(int port) {
  return "temprix_facilitator_" + std::to_string(port);
}

std::optional<std::string> FormValue(std::string_view body, std::string_view name) {
  return QueryValue(body, name);
}

}  // namespace temprix::web
