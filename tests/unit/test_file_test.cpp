// The test file: its bytes, reading it back, writing it safely, and the file-name rules
// and listing check of the save dialogue.
#include "core/files/test_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/files/file_names.h"
#include "core/files/name_check.h"
#include "platform/host_error.h"
#include "tests/support/machine.h"
#include "tests/support/writes_refused.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::FixtureDir;
using testing::TempDir;

std::string Fixture(const std::string& name) {
  return ReadWholeFile(FixtureDir() / "testfiles" / name);
}

// The record that GROUP17.TST holds, built field by field.
TestRecord Group17() {
  TestRecord r;
  r.takerName = "SMITH, JOHN";
  r.testDate = "06-15-2026";
  r.currentGroup = 17;
  r.skippedCount = 2;
  for (int g = 1; g <= 16; ++g) {
    if (g != 4 && g != 9) r.selected[g][(g - 1) % 4 + 1] = 1;
  }
  r.selected[7][1] = 1;  // two marks in group 7
  r.skippedGroups[1] = 4;
  r.skippedGroups[2] = 9;
  return r;
}

void ExpectSameSavedFields(const TestRecord& a, const TestRecord& b) {
  EXPECT_EQ(a.takerName, b.takerName);
  EXPECT_EQ(a.testDate, b.testDate);
  EXPECT_EQ(a.currentGroup, b.currentGroup);
  EXPECT_EQ(a.skippedCount, b.skippedCount);
  EXPECT_EQ(a.testComplete, b.testComplete);
  EXPECT_EQ(a.selected, b.selected);
  EXPECT_EQ(a.skippedGroups, b.skippedGroups);
}

TEST(TestFileFormat, LayoutByteForByte) {
  EXPECT_EQ(FormatTestFile(Group17()), Fixture("GROUP17.TST"));
  // Never begun: two empty texts, three zeros and forty lines of five zeros.
  std::string unbegun = "\"\",\"\"\r\n0,0,0\r\n";
  for (int g = 1; g <= kGroups; ++g) unbegun += "0,0,0,0,0\r\n";
  EXPECT_EQ(FormatTestFile(TestRecord{}), unbegun);
  EXPECT_EQ(unbegun, Fixture("UNBEGUN.TST"));
}

TEST(TestFileFormat, Numbers) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{0, "0"},     {-0.0f, "0"},   {1, "1"},        {40, "40"},          {-50, "-50"},
               {0.5f, ".5"}, {-0.5f, "-.5"}, {1.25f, "1.25"}, {1234567, "1234567"}};
  for (const Case& c : cases) EXPECT_EQ(FormatFileNumber(c.value), c.text) << c.value;
}

TEST(TestFileFormat, RoundTrips) {
  TestRecord commaAndNegative = Group17();
  commaAndNegative.skippedCount = -50;      // the revisit question's marker value
  commaAndNegative.skippedGroups[40] = 33;  // entries past skippedCount are kept too
  TestRecord complete;
  complete.testComplete = 1;
  complete.currentGroup = 41;
  for (int g = 1; g <= kGroups; ++g) complete.selected[g] = {0, 0, 1, 1, 0};
  for (const TestRecord& original : {commaAndNegative, complete, TestRecord{}}) {
    TestRecord back;
    back.takerName = "stale";
    ReadTestItems(FormatTestFile(original), back);
    ExpectSameSavedFields(back, original);
  }
  // Fields no file carries keep their values.
  TestRecord r;
  r.keepCurrentGroup = 1;
  r.revisitActive = 1;
  ReadTestItems(Fixture("GROUP17.TST"), r);
  EXPECT_EQ(r.keepCurrentGroup, 1);
  EXPECT_EQ(r.revisitActive, 1);
}

TEST(TestFileFormat, OnlyTheOrderOfItemsCounts) {
  // Every item on a line of its own, with blanks before some, LF line ends and a tail.
  std::string spread = "\"SMITH, JOHN\"\n  \"06-15-2026\"\n17\n 2\n0\n";
  TestRecord expected = Group17();
  for (int g = 1; g <= kGroups; ++g) {
    for (int w = 1; w <= kWordsPerGroup; ++w)
      spread += FormatFileNumber(expected.selected[g][w]) + "\n";
    spread += "\n" + FormatFileNumber(expected.skippedGroups[g]) + "\r\n";
  }
  spread += "anything after the last item\r\n";
  TestRecord r;
  ReadTestItems(spread, r);
  ExpectSameSavedFields(r, expected);
}

TEST(TestFileFormat, AShortFileFailsAfterStoringWhatItHeld) {
  TestRecord r;
  r.selected[30][2] = 1;
  r.skippedGroups[25] = 7;
  EXPECT_THROW(ReadTestItems(Fixture("SHORT.TST"), r), HostError);
  // Groups 1 to 20 came from the file; the rest kept the old values.
  EXPECT_EQ(r.takerName, "SMITH, JOHN");
  EXPECT_EQ(r.selected[7], (std::array<float, 5>{0, 1, 0, 1, 0}));
  EXPECT_EQ(r.skippedGroups[20], 0);
  EXPECT_EQ(r.selected[30][2], 1);
  EXPECT_EQ(r.skippedGroups[25], 7);
  EXPECT_THROW(ReadTestItems("", r), HostError);
}

TEST(TestFileFormat, TextsThatCouldNotBeReadBackAreCleaned) {
  TestRecord r;
  r.takerName = "ANN \"THE MAN\"\r\nX";
  std::string bytes = FormatTestFile(r);
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), "\"ANN 'THE MAN'  X\",\"\"");
  TestRecord back;
  ReadTestItems(bytes, back);
  EXPECT_EQ(back.takerName, "ANN 'THE MAN'  X");
  EXPECT_EQ(back.selected, r.selected);
}

// A save whose check saw no file of its name never replaces one that came after the check:
// the file there stays, and nothing is left beside it.
TEST(WriteTestFile, KeepingAFileThatCameAfterTheCheck) {
  TempDir dir;
  fs::path file = dir.Path() / "SAME.TST";
  EXPECT_TRUE(WriteTestFile(file, Group17(), ExistingFile::Keep));
  EXPECT_EQ(ReadWholeFile(file), Fixture("GROUP17.TST"));
  EXPECT_FALSE(WriteTestFile(file, TestRecord{}, ExistingFile::Keep));
  EXPECT_EQ(ReadWholeFile(file), Fixture("GROUP17.TST"));
  // Not even a link or a folder under the name is replaced.
  fs::path link = dir.Path() / "LINK.TST";
  fs::create_symlink("nowhere", link);
  EXPECT_FALSE(WriteTestFile(link, TestRecord{}, ExistingFile::Keep));
  EXPECT_TRUE(fs::is_symlink(link));
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST(WriteTestFile, ReplacesWholeOrLeavesTheOldFile) {
  TempDir dir;
  fs::path file = dir.Path() / "SMITH.TST";
  WriteTestFile(file, TestRecord{});
  EXPECT_EQ(ReadWholeFile(file), Fixture("UNBEGUN.TST"));
  WriteTestFile(file, Group17());
  EXPECT_EQ(ReadWholeFile(file), Fixture("GROUP17.TST"));

  // The new file cannot be written: the old file stays, byte for byte, and nothing is left
  // beside it.
  {
    WritesRefused full;
    EXPECT_THROW(WriteTestFile(file, TestRecord{}), HostError);
  }
  EXPECT_EQ(ReadWholeFile(file), Fixture("GROUP17.TST"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);

  // A write-protected file is refused, even where the host would let it be replaced.
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_THROW(WriteTestFile(file, TestRecord{}), HostError);
  EXPECT_EQ(ReadWholeFile(file), Fixture("GROUP17.TST"));
  // A replaced file keeps its permissions.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  WriteTestFile(file, TestRecord{});
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  EXPECT_THROW(WriteTestFile(dir.Path() / "NODATA" / "X.TST", TestRecord{}), HostError);
  // Nothing but the test file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(FileNames, CleanUpperCaseAndPlain) {
  EXPECT_EQ(CleanFileName("MY TEST.TST"), "MYTESTTST");
  EXPECT_EQ(CleanFileName(" A.B. "), "AB");
  EXPECT_EQ(CleanFileName("."), "");
  EXPECT_EQ(CleanFileName("$(X);Y"), "$(X);Y");  // only blanks and full stops go
  EXPECT_EQ(ToBaseName("mytesttst"), "MYTESTTS");
  EXPECT_EQ(ToBaseName("smith"), "SMITH");
  EXPECT_EQ(TrimBlanks("  A B  "), "A B");
  for (const char* plain : {"SMITH", "ABCDEFGH", "A-1_$(~!", "X"}) {
    EXPECT_TRUE(IsPlainBaseName(plain)) << plain;
  }
  for (const char* other : {"", "ABCDEFGHI", "A B", "A.B", "\\TMP\\X", "/ETC/X", "C:X", "A;B",
                            "A|B", "A>B", "A<B", "*", "A?", "\"A\"", "A,B", "A\tB"}) {
    EXPECT_FALSE(IsPlainBaseName(other)) << other;
  }
}

TEST(FileNames, TheNameASaveOrALoadTakes) {
  struct Case {
    const char* entry;
    const char* current;
    const char* saved;
    const char* loaded;
  } cases[] = {
      {"my test", "OLD", "mytest", "MY TEST"},  // a save cleans the entry, a load does not
      {" . ", "OLD", "OLD", " . "},             // nothing left: the save keeps the name
      {"", "SMITH", "SMITH", "SMITH"},
      {"abcdefghij", "", "abcdefgh", "ABCDEFGH"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SaveBaseName(c.entry, c.current), c.saved) << c.entry;
    EXPECT_EQ(LoadBaseName(c.entry, c.current), c.loaded) << c.entry;
  }
  EXPECT_EQ(TestFilePath("DATA\\", "SMITH"), "DATA\\SMITH.TST");
}

TEST(LoadedTest, ItsFlagsAndWhereTheWordFileIsWoundTo) {
  struct Case {
    float currentGroup, testComplete;
    int windTo;
    bool unsaved;
  } cases[] = {
      {17, 0, 16, true},
      {1, 0, 0, true},
      {0, 0, 0, false},
      {40, 1, 0, false},
      {2.5f, 0, 1, true},
      {1e30f, 0, 40, true},
      {-5, 0, 0, false},
      {std::nanf(""), 0, 0, false},
      {std::nanf(""), 1, 0, false},
  };
  for (const Case& c : cases) {
    TestRecord t;
    t.currentGroup = c.currentGroup;
    t.testComplete = c.testComplete;
    t.keepCurrentGroup = t.revisitActive = 1;
    EXPECT_EQ(WindTargetGroup(t), c.windTo) << c.currentGroup;
    EXPECT_EQ(PrepareLoadedTest(t), c.unsaved) << c.currentGroup;
    EXPECT_EQ(t.keepCurrentGroup + t.revisitActive, 0);
  }
}

// A listing in the shape of the command interpreter's DIR.
std::string Listing(const std::vector<std::string>& fileLines) {
  std::string out =
      "\r\n Volume in drive C has no label\r\n Volume Serial Number is 1234-ABCD\r\n"
      " Directory of C:\\TEMPRIX\\DATA\r\n\r\n";
  for (const std::string& line : fileLines) out += line + "\r\n";
  out += fileLines.empty() ? "File not found\r\n" : "        2 File(s)     123456 bytes free\r\n";
  return out;
}

TEST(NameCheck, ComparesTheBaseNameOfEachFileLine) {
  std::string listing = Listing(
      {"ABCDEFGH TST        476 06-15-26  10:30a", "SMITHY   TST        476 06-15-26  10:30a"});
  EXPECT_TRUE(ListingNamesFile(listing, "ABCDEFGH"));
  EXPECT_TRUE(ListingNamesFile(listing, "SMITHY"));
  EXPECT_FALSE(ListingNamesFile(listing, "SMITH"));
  EXPECT_FALSE(ListingNamesFile(listing, "ABCDEFG"));
  EXPECT_FALSE(ListingNamesFile(Listing({}), "FILE"));
  // The closing summary is never compared, whatever it begins with.
  EXPECT_FALSE(ListingNamesFile(Listing({"ANN      TST 1"}) + "SMITH\r\n", "SMITH"));
  // A listing without a fourth item cannot be checked.
  EXPECT_THROW(ListingNamesFile("\r\n A\r\n B\r\n", "A"), HostError);
}

}  // namespace
}  // namespace temprix
