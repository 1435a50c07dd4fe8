#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace temprix {

// The small letter for a code-page-437 capital (A to Z, the accented capitals Ç Ä Å É Æ Ö Ü
// Ñ, the Greek Σ and Φ), any other code unchanged.
unsigned char FoldCase(unsigned char code);

// A text to find in display lines, whatever the case of its letters. Matching is one pass
// over a line, one table look-up a byte (shift-and), so a search over the largest document
// takes the same short time whatever the text is.
class TextPattern {
 public:
  static constexpr std::size_t kMaxLength = 64;  // one bit of a state word a character

  // text: code page 437, at most kMaxLength characters (any more are ignored). An empty text
  // is found nowhere.
  explicit TextPattern(std::string_view text);

  const std::string& Text() const { return text_; }
  // Where the first occurrence in line starts, or npos.
  std::size_t FindIn(std::string_view line) const;
  // Calls found(start) for every occurrence in line, left to right, overlapping ones too.
  template <class Found>
  void ForEachIn(std::string_view line, Found found) const;

 private:
  std::string text_;
  // Bit k of masks_[b]: byte b matches the pattern's character k.
  std::array<std::uint64_t, 256> masks_{};
  std::uint64_t lastBit_ = 0;  // set in the state once the whole pattern has matched
};

template <class Found>
void TextPattern::ForEachIn(std::string_view line, Found found) const {
  std::uint64_t state = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    state = ((state << 1) | 1) & masks_[static_cast<unsigned char>(line[i])];
    if (state & lastBit_) found(i + 1 - text_.size());
  }
}

}  // namespace temprix
