/*
 * Computes an HMAC-SHA256 in one OpenSSL call and writes its leading bytes out as hex, throwing
 * when OpenSSL fails.
 */
#include "web/keyed_digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <stdexcept>

namespace temprix::web {

std::string KeyedDigestHex(std::string_view key, std::string_view message, size_t bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
           reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest,
           &length) == nullptr) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // The high half of a byte goes first, so 0x3f gives "3f"; asking for more than the digest holds
  // stops at its 32 bytes.
  for (size_t i = 0; i < std::min<size_t>(bytes, length); ++i) {
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

}  // namespace temprix::web
