/*
 * Raw byte strings are read to their end as text items and compared with the expected lists, which
 * pins separators, quotes, blanks and line ends together. Failures are checked apart from these:
 * the reader throws when no whole item is left, while the number parser returns an empty optional.
 */
#include "core/files/item_reader.h"

#include <gtest/gtest.h>

#include "platform/host_error.h"

namespace temprix {
namespace {

std::vector<std::string> ReadAll(const std::string& bytes) {
  ItemReader r(bytes);
  std::vector<std::string> items;
  while (!r.AtEnd()) items.push_back(r.ReadText());
  return items;
}

TEST(ItemReader, SeparatorsQuotesAndBlanks) {
  struct Case {
    std::string bytes;
    std::vector<std::string> items;
  } cases[] = {
      {"a,b\r\nc\r\n", {"a", "b", "c"}},
      {"  lead,trail  \r\n", {"lead", "trail  "}},  // blanks after an item belong to it
      {"\"SMITH, JOHN\",\"06-15-2026\"\r\n", {"SMITH, JOHN", "06-15-2026"}},
      {"\"\",\"\"\r\n", {"", ""}},
      {"x\n\n\ny\n", {"x", "y"}},                       // LF alone ends a line; empty lines skipped
      {"\"quoted\"tail,next\r\n", {"quoted", "next"}},  // text after the closing quote dropped
      {"a,,b\r\n", {"a", "", "b"}},
      {"last", {"last"}},
      {"one\x1a garbage", {"one"}},  // Ctrl-Z ends a DOS text file
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.bytes), c.items) << c.bytes;
}

TEST(ItemReader, ReadingPastTheEndFails) {
  ItemReader r("only\r\n  \r\n");
  EXPECT_EQ(r.ReadText(), "only");
  EXPECT_THROW(r.ReadText(), HostError);
  // An opening quote needs its closing one, though a plain item may end with the input, as "last"
  // does above.
  ItemReader unterminated("\"runs to the end");
  EXPECT_THROW(unterminated.ReadText(), HostError);
}

TEST(ItemReader, Numbers) {
  EXPECT_EQ(ParseNumber("40"), 40);
  EXPECT_EQ(ParseNumber(" -50 "), -50);
  EXPECT_EQ(ParseNumber(".5"), 0.5);
  EXPECT_EQ(ParseNumber("1e2"), 100);
  // The whole text must be a number, and 1e99999, though well formed, is too large to be accepted.
  for (const char* bad : {"", "abc", "1x", "-", ".", "1e", "1e99999", "--1"}) {
    EXPECT_FALSE(ParseNumber(bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace temprix
