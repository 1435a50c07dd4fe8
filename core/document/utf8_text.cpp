#include "core/document/utf8_text.h"

#include <optional>
#include <string_view>

#include "platform/cp437.h"

namespace temprix {

namespace {

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The length of the sequence a lead byte starts, or 0 for a byte no sequence starts with.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::size_t CharacterStarts(std::string_view bytes) {
  std::size_t starts = 0;
  for (char c : bytes) starts += !IsContinuation(static_cast<unsigned char>(c));
  return starts;
}

// How many continuation bytes the last character of bytes still lacks.
std::size_t MissingContinuation(std::string_view bytes) {
  for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
    auto b = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if (IsContinuation(b)) continue;
    std::size_t length = SequenceLength(b);
    return length > back ? length - back : 0;
  }
  return 0;
}

// The character at bytes[at], with its length; nothing when the bytes there are no
// well-formed UTF-8 sequence.
std::optional<char32_t> Decode(std::string_view bytes, std::size_t& at) {
  auto lead = static_cast<unsigned char>(bytes[at]);
  std::size_t length = SequenceLength(lead);
  if (length == 0 || bytes.size() - at < length) return std::nullopt;
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    auto b = static_cast<unsigned char>(bytes[at + k]);
    if (!IsContinuation(b)) return std::nullopt;
    cp = (cp << 6) | (b & 0x3F);
  }
  // The shortest form only, and no surrogates or values past the last code point; the lead
  // bytes C0, C1 and F5 to FF are already refused by their length.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    return std::nullopt;
  }
  at += length;
  return cp;
}

bool AllAscii(std::string_view bytes) {
  unsigned char seen = 0;
  for (char c : bytes) seen |= static_cast<unsigned char>(c);
  return seen < 0x80;
}

}  // namespace

std::size_t AppendUtf8Piece(TextModeReader& text, std::size_t limit, std::string& out) {
  const std::size_t start = out.size();
  std::size_t characters = 0;
  // The line reader counts bytes, so each round asks for no more bytes than characters are
  // still wanted; a plain ASCII line is done in one round.
  while (characters < limit) {
    const std::size_t from = out.size();
    if (text.AppendPiece(limit - characters, out) == 0) break;
    if (out.back() == '\n') return out.size() - start;
    characters += CharacterStarts(std::string_view(out).substr(from));
  }
  if (std::size_t missing = MissingContinuation(std::string_view(out).substr(start))) {
    text.AppendPiece(missing, out);
  }
  return out.size() - start;
}

bool Utf8ToGlyphs(std::string& out, std::size_t from) {
  const std::string_view bytes = std::string_view(out).substr(from);
  if (AllAscii(bytes)) return true;  // most lines of most documents
  for (std::size_t at = 0; at < bytes.size();) {
    if (!Decode(bytes, at)) return false;
  }
  std::size_t write = from;
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t cp = *Decode(bytes, at);  // each glyph takes at most the bytes it came from
    out[write++] = static_cast<char>(Cp437CodeOf(cp).value_or(kNoGlyph));
  }
  out.resize(write);
  return true;
}

}  // namespace temprix
