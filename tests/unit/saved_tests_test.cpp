// The saved tests of a data folder as the list reads them: which files are tests, the
// order by modification time, the limit on files read, and who may see the list.
#include "core/files/saved_tests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/files/test_file.h"
#include "platform/dos_files.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::FixtureDir;
using testing::TempDir;

std::string Fixture(const std::string& name) {
  return ReadWholeFile(FixtureDir() / "testfiles" / name);
}

// GROUP17.TST with one line changed.
std::string WithLine(int index, const std::string& line) {
  std::string bytes = Fixture("GROUP17.TST");
  size_t at = 0;
  for (int i = 0; i < index; ++i) at = bytes.find('\n', at) + 1;
  // Stopping at the carriage return keeps the line end in place, so only the line's content
  // differs from the fixture, whatever the new text's length.
  size_t end = bytes.find('\r', at);
  return bytes.replace(at, end - at, line);
}

TEST(SavedTests, OnlyAFileWithATestFilesLinesAndNumbersIsATest) {
  struct Case {
    const char* what;
    std::string bytes;
    bool isTest;
  };
  const Case cases[] = {
      {"a saved test", Fixture("GROUP17.TST"), true},
      {"without its last line end",
       Fixture("GROUP17.TST").substr(0, Fixture("GROUP17.TST").size() - 2), true},
      {"line ends without carriage returns",
       "\"A\",\"B\"\n0,0,0\n" +
           [] {
             // Forty such lines after the two above make up the 42 a test file has.
             std::string s;
             for (int i = 0; i < 40; ++i) s += "0,0,0,0,0\n";
             return s;
           }(),
       true},
      {"too few lines", Fixture("SHORT.TST"), false},
      {"a line more", Fixture("GROUP17.TST") + "0,0,0,0,0\r\n", false},
      {"a word for a number", WithLine(5, "1,0,zero,0,0"), false},
      {"an item missing", WithLine(5, "1,0,0,0"), false},
      {"an item more", WithLine(1, "17,2,0,0"), false},
      {"a group past 40", WithLine(1, "41,2,0"), false},
      {"half a group", WithLine(1, "16.5,2,0"), false},
      {"a complete flag of 2", WithLine(1, "17,2,2"), false},
      {"a third text on the first line", WithLine(0, "\"A\",\"B\",\"C\""), false},
      {"nothing", "", false},
  };
  // A refused file still keeps its base name, and its progress reads kNotATest exactly when isTest
  // is false.
  for (const Case& c : cases) {
    SavedTest t = SavedTestFrom("NAME", c.bytes);
    EXPECT_EQ(t.isTest, c.isTest) << c.what;
    EXPECT_EQ(t.baseName, "NAME");
    EXPECT_EQ(SavedTestProgress(t) == kNotATest, !c.isTest) << c.what;
  }
  SavedTest group17 = SavedTestFrom("G", Fixture("GROUP17.TST"));
  EXPECT_EQ(group17.takerName, "SMITH, JOHN");
  EXPECT_EQ(group17.testDate, "06-15-2026");
  EXPECT_EQ(SavedTestProgress(group17), "Group 17 of 40");
  EXPECT_EQ(SavedTestProgress(SavedTestFrom("C", Fixture("COMPLETE.TST"))), "Complete");
  EXPECT_EQ(SavedTestProgress(SavedTestFrom("U", Fixture("UNBEGUN.TST"))), "Group 0 of 40");
}

TEST(SavedTests, NewestFirstAndOnlyTheNewestAreRead) {
  TempDir dir;
  const fs::path data = dir.Path() / "DATA";
  fs::create_directory(data);
  // The times are set a day back and whole minutes apart, so the order depends neither on how fast
  // the files are written nor on the file system's clock resolution.
  const fs::file_time_type base = fs::file_time_type::clock::now() - std::chrono::hours(24);
  auto put = [&](const std::string& name, const std::string& bytes, int minutes) {
    // The write comes first, since writing afterwards would replace the time just set.
    WriteFileAtomically(data / name, bytes);
    fs::last_write_time(data / name, base + std::chrono::minutes(minutes));
  };
  // The lower-case name is found as well and comes back as OLD.
  put("old.tst", Fixture("COMPLETE.TST"), 1);
  put("NEWEST.TST", Fixture("GROUP17.TST"), 5);
  // The name alone earns a row; reading the content later leaves isTest false.
  put("JUNK.TST", "not a test", 4);
  put("MIDDLE.TST", Fixture("UNBEGUN.TST"), 3);
  put("NOTES.TXT", Fixture("GROUP17.TST"), 6);          // no test file's name
  put("TOO-LONG-NAME.TST", Fixture("GROUP17.TST"), 6);  // no name a prompt can give
  // A folder is no saved test even under a fitting name. Made just now, it would head the list if
  // it were taken in.
  fs::create_directory(data / "SUB.TST");

  SavedTestReader all(data);
  all.ReadAll();
  ASSERT_TRUE(all.Listed());
  std::vector<std::string> names;
  for (const SavedTest& t : all.Rows()) names.push_back(t.baseName + (t.isTest ? "" : "?"));
  EXPECT_EQ(names, (std::vector<std::string>{"NEWEST", "JUNK?", "MIDDLE", "OLD"}));

  // A few at a time: the folder is listed first, the rows then read in order.
  SavedTestReader some(data, 3);
  EXPECT_TRUE(some.ReadSome(2));
  // The limit of 3 keeps minutes 5, 4 and 3 and drops OLD at minute 1.
  EXPECT_EQ(some.Rows().size(), 3u);
  EXPECT_EQ(some.RowsRead(), 0u);
  EXPECT_TRUE(some.ReadSome(2));
  EXPECT_TRUE(some.Rows()[0].isTest);
  EXPECT_FALSE(some.Rows()[2].isTest);  // not read yet
  // The second call read rows 0 and 1; this one reads row 2 and returns false because nothing is
  // left.
  EXPECT_FALSE(some.ReadSome(2));
  EXPECT_TRUE(some.Done());
  EXPECT_EQ(some.Rows()[2].baseName, "MIDDLE");
  EXPECT_TRUE(some.Rows()[2].isTest);

  // A folder that is not there raises no exception; Listed() tells the caller that the listing
  // failed.
  SavedTestReader none(dir.Path() / "NOWHERE");
  none.ReadAll();
  EXPECT_FALSE(none.Listed());
  EXPECT_TRUE(none.Rows().empty());
}

TEST(SavedTests, OnlyAUserOfTheirOwnFolderSeesTheList) {
  struct Case {
    std::map<std::string, std::string> env;
    bool shown;
  };
  // With TEMPRIX_OWNER at abc the list shows only if TEMPRIX_OWN_FOLDER is 1. A 0 there hides it
  // even when no owner is set.
  const Case cases[] = {
      {{}, true},
      {{{"TEMPRIX_OWNER", ""}}, true},
      {{{"TEMPRIX_OWNER", "abc"}}, false},
      {{{"TEMPRIX_OWNER", "abc"}, {"TEMPRIX_OWN_FOLDER", "1"}}, true},
      {{{"TEMPRIX_OWNER", "abc"}, {"TEMPRIX_OWN_FOLDER", "0"}}, false},
      {{{"TEMPRIX_OWN_FOLDER", "0"}}, false},  // a shared folder of temprix-web
  };
  for (const Case& c : cases) {
    // The variables come from the case's map instead of the process environment, so settings of
    // the machine running the test cannot change the outcome.
    DosFiles files([&c](const std::string& name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    });
    EXPECT_EQ(SavedTestsShown(files), c.shown) << c.env.size();
  }
}

}  // namespace
}  // namespace temprix
