#include "viewer/text_pattern.h"

#include <utility>

namespace temprix {

namespace {

// The code page's capitals beyond ASCII that have a small letter in it too; its other Greek
// capitals (Γ, Θ, Ω) have none.
constexpr std::pair<unsigned char, unsigned char> kCapitals[] = {
    {0x80, 0x87},  // Ç ç
    {0x8E, 0x84},  // Ä ä
    {0x8F, 0x86},  // Å å
    {0x90, 0x82},  // É é
    {0x92, 0x91},  // Æ æ
    {0x99, 0x94},  // Ö ö
    {0x9A, 0x81},  // Ü ü
    {0xA5, 0xA4},  // Ñ ñ
    {0xE4, 0xE5},  // Σ σ
    {0xE8, 0xED},  // Φ φ
};

constexpr std::array<unsigned char, 256> kFolded = [] {
  std::array<unsigned char, 256> folded{};
  for (int c = 0; c < 256; ++c) folded[c] = static_cast<unsigned char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) folded[c] = static_cast<unsigned char>(c - 'A' + 'a');
  for (auto [capital, small] : kCapitals) folded[capital] = small;
  return folded;
}();

}  // namespace

unsigned char FoldCase(unsigned char code) {
  return kFolded[code];
}

TextPattern::TextPattern(std::string_view text) : text_(text.substr(0, kMaxLength)) {
  if (text_.empty()) return;
  for (int b = 0; b < 256; ++b) {
    for (std::size_t k = 0; k < text_.size(); ++k) {
      if (kFolded[b] == kFolded[static_cast<unsigned char>(text_[k])]) {
        masks_[b] |= std::uint64_t{1} << k;
      }
    }
  }
  lastBit_ = std::uint64_t{1} << (text_.size() - 1);
}

std::size_t TextPattern::FindIn(std::string_view line) const {
  std::uint64_t state = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    state = ((state << 1) | 1) & masks_[static_cast<unsigned char>(line[i])];
    if (state & lastBit_) return i + 1 - text_.size();
  }
  return std::string_view::npos;
}

}  // namespace temprix
