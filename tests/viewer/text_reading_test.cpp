// The viewer's readers: DOS text mode, the fixed-size line reader, number conversion and
// the document's display lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/document.h"
#include "viewer/leading_number.h"
#include "viewer/text_mode_reader.h"

namespace temprix {
namespace {

std::vector<std::string> Pieces(const std::string& bytes, std::size_t limit) {
  TextModeReader reader = TextModeReader::Of(bytes);
  std::vector<std::string> out;
  while (auto piece = reader.ReadPiece(limit)) out.push_back(*piece);
  return out;
}

std::vector<std::string> DisplayLines(const std::string& bytes) {
  TextModeReader reader = TextModeReader::Of(bytes);
  Document document;
  document.Load(reader);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < document.LineCount(); ++i) out.emplace_back(document.Line(i));
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextModeReader, LineEndsAndCtrlZ) {
  EXPECT_EQ(Pieces("ab\r\ncd\nef", 9), (Lines{"ab\n", "cd\n", "ef"}));
  // A carriage return without a line feed is an ordinary character.
  EXPECT_EQ(Pieces("a\rb\r\r\n", 9), (Lines{"a\rb\r\n"}));
  EXPECT_EQ(Pieces("ab\r", 9), (Lines{"ab\r"}));
  // Ctrl-Z ends the file for good, even in the middle of a line end.
  EXPECT_EQ(Pieces("ab\x1a\r\ncd\n", 9), (Lines{"ab"}));
  EXPECT_EQ(Pieces("ab\r\x1a"
                   "cd",
                   9),
            (Lines{"ab\r"}));
  EXPECT_EQ(Pieces("", 9), Lines{});
}

TEST(TextModeReader, LineEndAcrossTheEndOfABlock) {
  // The file comes in blocks of 64 KiB: a CR LF can straddle two of them.
  const std::string first(65535, 'a');
  EXPECT_EQ(Pieces(first + "\r\nb\r", 70000), (Lines{first + "\n", "b\r"}));
  EXPECT_EQ(Pieces(first + "\r\x1a"
                           "b",
                   70000),
            (Lines{first + "\r"}));
}

TEST(TextModeReader, PieceStopsAtItsLimit) {
  EXPECT_EQ(Pieces("abcdefg\r\n", 3), (Lines{"abc", "def", "g\n"}));
  // A line that fills the reader exactly leaves its line end for the next read.
  EXPECT_EQ(Pieces("abc\r\nd", 3), (Lines{"abc", "\n", "d"}));
}

TEST(LeadingNumber, ReadsLikeAtoi) {
  struct Case {
    const char* text;
    long long value;
  } cases[] = {
      {"14\n", 14},
      {"  7", 7},
      {"\t-3x", -3},
      {"+12", 12},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"0012", 12},
      {"1 2", 1},
      {"\n5", 0},
      {"99999999999999999999999", 9223372036854775807LL},
  };
  for (const Case& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(DocumentLoad, CutsLongLinesAndKeepsTheRest) {
  const std::string hundred(100, 'a');
  const std::string seventyNine(79, 'b');
  EXPECT_EQ(DisplayLines(hundred + "\r\nnext\r\n"),
            (Lines{std::string(79, 'a'), std::string(21, 'a'), "next"}));
  // The line end of a line exactly as wide as the display arrives on its own: an empty line.
  EXPECT_EQ(DisplayLines(seventyNine + "\nnext\n"), (Lines{seventyNine, "", "next"}));
  EXPECT_EQ(DisplayLines(std::string(158, 'c') + "\r\n"),
            (Lines{std::string(79, 'c'), std::string(79, 'c'), ""}));
}

TEST(DocumentLoad, LineEndsCtrlZAndEmptyFiles) {
  EXPECT_EQ(DisplayLines("one\r\ntwo\nthree"), (Lines{"one", "two", "three"}));
  EXPECT_EQ(DisplayLines("one\r\n\r\n\r\ntwo\r\n"), (Lines{"one", "", "", "two"}));
  EXPECT_EQ(DisplayLines("shown\r\n\x1ahidden\r\n"), (Lines{"shown"}));
  EXPECT_EQ(DisplayLines(""), Lines{});
  // Controls inside a line stay in it, to be shown as their glyphs; only one line end goes.
  EXPECT_EQ(DisplayLines("a\tb\x01\x1b[2J\r\r\n"), (Lines{"a\tb\x01\x1b[2J\r"}));
  EXPECT_EQ(DisplayLines(std::string("a\0b\n", 4)), (Lines{std::string("a\0b", 3)}));
}

TEST(DocumentLoad, PausesAndGoesOn) {
  const std::string text = "one\r\ntwo\r\nthree\r\n";
  TextModeReader reader = TextModeReader::Of(text);
  Document document;
  document.Load(reader, 0, 2);
  EXPECT_EQ(document.LineCount(), 2u);
  EXPECT_FALSE(document.Complete());
  document.Load(reader);
  ASSERT_EQ(document.LineCount(), 3u);
  EXPECT_EQ(document.Line(2), "three");
  EXPECT_TRUE(document.Complete());
}

TEST(DocumentLoad, KeepsAtMostTheLineLimit) {
  std::string text;
  for (int i = 1; i <= 16300; ++i) text += std::to_string(i) + "\r\n";
  Lines lines = DisplayLines(text);
  ASSERT_EQ(lines.size(), Document::kMaxLines);
  EXPECT_EQ(lines.front(), "1");
  EXPECT_EQ(lines.back(), "16249");
}

}  // namespace
}  // namespace temprix
