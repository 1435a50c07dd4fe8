/*
 * Checks how a DOS command line is split into a command word, arguments and an optional output
 * redirection, and which names count as the null device. The splitting test is driven by a table:
 * one loop parses each row's line and compares the pieces. Lines that cannot be split stand in a
 * test of their own, because they throw HostError instead of returning a result.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include "platform/host_error.h"

namespace temprix {
namespace {

struct ParseCase {
  // Doubles as the failure label, so a broken row can be told from the others.
  const char* line;
  const char* word;
  std::vector<std::string> args;
  const char* target;  // nullptr: no redirection
  // Compared only when target is set; in the other rows its value has no effect.
  bool append;
};

TEST(CommandLine, SplitsWordsAndRedirectionLikeDos) {
  const ParseCase cases[] = {
      {"DIR DATA\\*.TST > TEMPRIX.DIR", "DIR", {"DATA\\*.TST"}, "TEMPRIX.DIR", false},
      {"DEL TEMPRIX.DIR", "DEL", {"TEMPRIX.DIR"}, nullptr, false},
      // A switch glued to its argument stays glued: the program parses it.
      {"12M C:\\TEMPRIX\\*.*/E > NULL", "12M", {"C:\\TEMPRIX\\*.*/E"}, "NULL", false},
      {"COPY *.ex_ C:\\TEMPRIX\\*.exe>NULL",
       "COPY",
       {"*.ex_", "C:\\TEMPRIX\\*.exe"},
       "NULL",
       false},
      {"DIR>>LOG.TXT", "DIR", {}, "LOG.TXT", true},
      {"  SETUP.EXE \t Q  ", "SETUP.EXE", {"Q"}, nullptr, false},
      {"DIR > A.TXT *.TST", "DIR", {"*.TST"}, "A.TXT", false},  // redirection may stand anywhere
      {"DIR > A > B", "DIR", {}, "B", false},                   // the last one counts
      {"X \"a b\" c>d", "X", {"a b", "c"}, "d", false},
      {"X \"a>b\"", "X", {"a>b"}, nullptr, false},
      {"X $(y);|&<z `w` *.*", "X", {"$(y);|&<z", "`w`", "*.*"}, nullptr, false},
      {"", "", {}, nullptr, false},
  };
  for (const ParseCase& c : cases) {
    CommandLine parsed = ParseCommandLine(c.line);
    EXPECT_EQ(parsed.word, c.word) << c.line;
    EXPECT_EQ(parsed.args, c.args) << c.line;
    // Fatal on a mismatch, because the checks below dereference output.
    ASSERT_EQ(parsed.output.has_value(), c.target != nullptr) << c.line;
    if (c.target) {
      EXPECT_EQ(parsed.output->target, c.target) << c.line;
      EXPECT_EQ(parsed.output->append, c.append) << c.line;
    }
  }
}

TEST(CommandLine, RedirectionWithoutAFileCannotRun) {
  EXPECT_THROW(ParseCommandLine("DIR >"), HostError);
  EXPECT_THROW(ParseCommandLine("DIR >>   "), HostError);
  // The second sign stands where the file name must be, so this throws, whereas "DIR > A > B"
  // parses.
  EXPECT_THROW(ParseCommandLine("DIR > > X"), HostError);
}

TEST(CommandLine, NulAndNullAreTheNullDevice) {
  for (const char* name : {"NUL", "nul", "NULL", "Null", "NUL:", "null:"}) {
    EXPECT_TRUE(IsNullDevice(name)) << name;
  }
  // The whole name has to match: one letter more or less, an extension or a drive prefix makes it
  // an ordinary name.
  for (const char* name : {"NULLS", "NU", "NUL.TXT", "C:NUL", ""}) {
    EXPECT_FALSE(IsNullDevice(name)) << name;
  }
}

}  // namespace
}  // namespace temprix
