// Finding a text in display lines: case folding, occurrences and the line search.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/document_search.h"
#include "viewer/text_pattern.h"

namespace temprix {
namespace {

// Checks searching at two levels against fixed tables. TextPattern is tried on single strings,
// through FindIn for the first occurrence and ForEachIn for the full set, and FindLine then walks
// a Document filled by a TextModeReader. Offsets and line numbers count from zero; npos means no
// occurrence in a string, nullopt no line in the document.
constexpr auto npos = std::string_view::npos;

TEST(FoldCase, CapitalsOfTheCodePageFoldToTheirSmallLetters) {
  // The pairs are listed one by one because no fixed distance joins them: 0x80 folds up to 0x87,
  // while 0x8E folds down to 0x84.
  const std::pair<unsigned char, unsigned char> pairs[] = {
      {'A', 'a'},   {'Z', 'z'},   {0x80, 0x87}, {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82},
      {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81}, {0xA5, 0xA4}, {0xE4, 0xE5}, {0xE8, 0xED},
  };
  for (auto [capital, small] : pairs) {
    EXPECT_EQ(FoldCase(capital), small) << int{capital};
    EXPECT_EQ(FoldCase(small), small) << int{small};
  }
  // Neighbours of the letters, and capitals without a small letter in the code page (Γ Θ Ω).
  for (int same :
       {0x40, 0x5B, 0x60, 0x7B, 0x30, 0xE2, 0xE9, 0xEA, 0xE1, 0xFF}) {  // @ [ ` { 0 Γ Θ Ω ß
    EXPECT_EQ(FoldCase(static_cast<unsigned char>(same)), same) << same;
  }
}

TEST(TextPattern, FindsTheFirstOccurrenceWhateverTheCase) {
  struct Case {
    std::string line, text;
    std::size_t at;
  } cases[] = {
      {"Hello World", "world", 6},
      {"Hello World", "HELLO", 0},
      {"aaab", "aab", 1},
      {"abc", "abcd", npos},
      {"", "x", npos},
      {"abc", "", npos},  // an empty text is found nowhere
      {std::string(15, 'x') + std::string(64, 'y'), std::string(64, 'Y'), 15},
      {std::string("a\0b", 3), std::string("\0B", 2), 1},
  };
  for (const Case& c : cases) EXPECT_EQ(TextPattern(c.text).FindIn(c.line), c.at) << c.text;
}

TEST(TextPattern, EveryOccurrenceOverlappingOnesToo) {
  std::vector<std::size_t> starts;
  // The matches at 0 and 1 share the middle letter, so the search must move on by one character,
  // not by the length of the text.
  TextPattern("aa").ForEachIn("aaa baA", [&](std::size_t at) { starts.push_back(at); });
  EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 5}));
}

TEST(FindLine, LooksPastTheGivenLineInEitherDirection) {
  TextModeReader reader = TextModeReader::Of("hit\nmiss\nhit\nmiss\nhit\n");
  Document document;
  document.Load(reader);
  const TextPattern hit("HIT");
  using D = SearchDirection;
  struct Case {
    std::size_t from;
    D direction;
    std::optional<std::size_t> line;
  } cases[] = {
      {0, D::Forward, 2},
      {2, D::Forward, 4},
      {4, D::Forward, std::nullopt},
      {1, D::Forward, 2},
      {4, D::Backward, 2},
      {2, D::Backward, 0},
      {0, D::Backward, std::nullopt},
      {99, D::Backward, 4},
      {99, D::Forward, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindLine(document, hit, c.from, c.direction), c.line) << c.from;
  }
}

}  // namespace
}  // namespace temprix
