/*
 * Checks how the eleven-line configuration file becomes a Configuration, and what the program
 * falls back on when that fails. Two tests parse text directly; the others run ReadConfiguration
 * on a Program over a test machine, so they also see the effect on the screen colours. A bad file
 * is never used in part: one bad or absent line gives the complete set of defaults.
 */
#include "core/config/configuration.h"

#include <gtest/gtest.h>

#include "program/program.h"
#include "program/read_configuration.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

TEST(Configuration, ReadsTheBareFile) {
  Configuration c;
  ASSERT_TRUE(ParseConfiguration(
      "D:\\TESTS\\\r\n7\r\n0\r\n2\r\nFILE\r\nNO\r\n9600\r\nE\r\n7\r\n2\r\nYES\r\n", c));
  // Fields follow the order of the lines; only lines two to four become numbers, so the 9600 stays
  // text.
  EXPECT_EQ(c, (Configuration{"D:\\TESTS\\", 7, 0, 2, "FILE", "NO", "9600", "E", "7", "2", "YES"}));
}

TEST(Configuration, TheShippedFileHoldsTheDefaults) {
  testing::TestMachine m;
  Program p(m.host);
  EXPECT_TRUE(ReadConfiguration(p));
  EXPECT_EQ(p.config, DefaultConfiguration());
}

TEST(Configuration, MissingShortOrUnreadableGivesAllDefaults) {
  // One line short of the eleven that a complete file has.
  const std::string ten = "X\\\r\n7\r\n0\r\n2\r\nFILE\r\nNO\r\n9600\r\nE\r\n7\r\n2\r\n";
  struct Case {
    const char* what;
    // Tells no file at all (nullopt) from a file with no bytes ("").
    std::optional<std::string> file;
  } cases[] = {
      {"missing", std::nullopt},
      {"ten lines", ten},
      {"colour not a number",
       "X\\\r\nyellow\r\n0\r\n2\r\nFILE\r\nNO\r\n9600\r\nE\r\n7\r\n2\r\nNO\r\n"},
      {"binary", std::string("\x00\x01\xff\x1a", 4)},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    // A new machine for each case keeps files and screen colours of the previous one out.
    testing::TestMachine m;
    // The machine starts with a configuration file, so without this the "missing" case would read
    // that one.
    std::filesystem::remove(m.dir.Path() / "TEMPRIX.CFG");
    if (c.file) m.WriteFile("TEMPRIX.CFG", *c.file);
    Program p(m.host);
    EXPECT_FALSE(ReadConfiguration(p)) << c.what;
    EXPECT_EQ(p.config, DefaultConfiguration()) << c.what;
    // The defaults come with yellow on blue.
    EXPECT_EQ(m.host.Screen().Foreground(), 14) << c.what;
    EXPECT_EQ(m.host.Screen().Background(), 1) << c.what;
  }
}

TEST(Configuration, RefusedDefaultColoursDisableColour) {
  testing::TestMachine m({false, false, true, false});
  std::filesystem::remove(m.dir.Path() / "TEMPRIX.CFG");
  Program p(m.host);
  EXPECT_FALSE(ReadConfiguration(p));
  // With the file gone the defaults apply, but their colours are refused, so the text colour ends
  // up as the disabled marker.
  EXPECT_EQ(p.config.textColor, kColorDisabled);
}

TEST(Configuration, EmptyDataPathWrittenAsQuotes) {
  Configuration c;
  ASSERT_TRUE(ParseConfiguration(
      "\"\"\r\n14\r\n1\r\n3\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n", c));
  // The two quote characters stand for an empty path and are not kept as text.
  EXPECT_EQ(c.dataPath, "");
  EXPECT_EQ(c.displayOption, "NO");
}

}  // namespace
}  // namespace temprix
