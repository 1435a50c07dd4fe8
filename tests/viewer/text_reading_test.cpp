// The viewer's readers: DOS text mode, the fixed-size line reader, number conversion and
// the document's display lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/document/text_mode_reader.h"
#include "viewer/leading_number.h"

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

TEST(DocumentLoad, Utf8IsReadAsGlyphsAndAnythingElseAsCodePage437) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"two bytes", "caf\xC3\xA9\r\n", {"caf\x82"}},
      {"three bytes", "\xE2\x94\x80\xE2\x95\x90\n", {"\xC4\xCD"}},
      {"no glyph", "\xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", {"\xFE \xFE \xFE"}},
      {"controls stay", "\xC3\xA9\t\x01\x1b\r\r\n", {"\x82\t\x01\x1b\r"}},
      {"mark skipped",
       "\xEF\xBB\xBF"
       "ab\n",
       {"ab"}},
      {"mark later", "a\xEF\xBB\xBF\n", {"a\xFE"}},
      {"only a mark", "\xEF\xBB\xBF", {}},
      // Not UTF-8: every byte as it is, from the start.
      {"lone continuation", "\xC3\xA9 \x80\n", {"\xC3\xA9 \x80"}},
      {"missing continuation", "\xC3\xA9 \xC3 \n", {"\xC3\xA9 \xC3 "}},
      {"overlong", "\xC3\xA9\xC0\xAF\xE0\x80\xAF\n", {"\xC3\xA9\xC0\xAF\xE0\x80\xAF"}},
      {"surrogate", "\xED\xA0\x80\n", {"\xED\xA0\x80"}},
      {"past U+10FFFF", "\xF4\x90\x80\x80\n", {"\xF4\x90\x80\x80"}},
      {"cut by the end", "ok\n\xE2\x94", {"ok", "\xE2\x94"}},
      {"cut by a line end", "\xC3\r\n\xA9\n", {"\xC3", "\xA9"}},
      {"cut by Ctrl-Z", "\xC3\x1a\xA9\n", {"\xC3"}},
      {"mark then no UTF-8", "\xEF\xBB\xBF\x82\n", {"\xEF\xBB\xBF\x82"}},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayLines(c.bytes), c.lines) << c.what;
}

TEST(DocumentLoad, Utf8LinesAreCutByCharacters) {
  std::string hundred, seventyNine;
  for (int i = 0; i < 100; ++i) hundred += "\xC3\xA9";
  for (int i = 0; i < 79; ++i) seventyNine += "\xE2\x94\x80";
  EXPECT_EQ(DisplayLines(hundred + "\r\n"),
            (Lines{std::string(79, '\x82'), std::string(21, '\x82')}));
  EXPECT_EQ(DisplayLines(seventyNine + "\nz\n"), (Lines{std::string(79, '\xC4'), "", "z"}));
  // The 79th character keeps all its bytes, however the bytes fall.
  EXPECT_EQ(DisplayLines(std::string(78, 'a') + "\xF0\x9F\x98\x80" + "bc"),
            (Lines{std::string(78, 'a') + "\xFE", "bc"}));
}

TEST(DocumentLoad, NoUtf8AfterAPauseReadsEverythingAgain) {
  const std::string text = "\xC3\xA9\r\ntwo\r\nthree \xE9\r\n";
  TextModeReader reader = TextModeReader::Of(text);
  Document document;
  document.Load(reader, 0, 2);
  ASSERT_EQ(document.LineCount(), 2u);
  EXPECT_EQ(document.Line(0), "\x82");
  document.Load(reader);
  ASSERT_EQ(document.LineCount(), 3u);
  EXPECT_EQ(document.Line(0), "\xC3\xA9");
  EXPECT_EQ(document.Line(2), "three \xE9");
}

TEST(DocumentLoad, SourceThatCannotBeReadAgainGoesOnAsCodePage437) {
  // What was read as UTF-8 stays; the piece that is not UTF-8 and all after it are bytes,
  // none lost, none past the display width.
  const std::string text =
      "\xC3\xA9\n" + std::string(70, 'x') + "\xE9" + std::string(30, '\xC4') + "\n\xC3\xA9\n";
  TextModeReader reader([text, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
    std::size_t n = text.copy(buffer, size, at);
    at += n;
    return n;
  });
  Document document;
  document.Load(reader);
  Lines lines;
  for (std::size_t i = 0; i < document.LineCount(); ++i) lines.emplace_back(document.Line(i));
  EXPECT_EQ(lines, (Lines{"\x82", std::string(70, 'x') + "\xE9" + std::string(8, '\xC4'), "\xC4",
                          std::string(21, '\xC4'), "\xC3\xA9"}));
}

TEST(DocumentLoad, KeepsAtMostTheLineLimitAndSaysWhenItCut) {
  struct Case {
    int lines;
    bool cut;
  } cases[] = {{99999, false}, {100000, true}, {100050, true}};
  for (const Case& c : cases) {
    std::string text;
    for (int i = 1; i <= c.lines; ++i) text += std::to_string(i) + "\r\n";
    TextModeReader reader = TextModeReader::Of(text);
    Document document;
    document.Load(reader);
    ASSERT_EQ(document.LineCount(), 99999u) << c.lines;
    EXPECT_EQ(document.Line(0), "1");
    EXPECT_EQ(document.Line(99998), "99999");
    EXPECT_EQ(document.Cut(), c.cut) << c.lines;
  }
}

}  // namespace
}  // namespace temprix
