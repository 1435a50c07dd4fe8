/*
 * Tests reading the word file record by record into a Program: ReadNextGroup fills p.group and
 * sets p.test.currentGroup, so what it yields depends on where the previous read stopped.
 * RewindWordFile returns to the first record, while ReadUpToGroup only moves forward. Malformed
 * records and reads past the end throw HostError.
 */
#include "core/files/word_file.h"
#include "program/word_file_steps.h"

#include <gtest/gtest.h>

#include "platform/host_error.h"
#include "program/program.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

TEST(WordFile, ReadsTheFortyGroupsInOrderAndWinds) {
  testing::TestMachine m;
  Program p(m.host);
  RewindWordFile(p);
  for (int g = 1; g <= kGroups; ++g) {
    ReadNextGroup(p);
    ASSERT_EQ(p.test.currentGroup, g);
    EXPECT_EQ(p.group.fieldCount, 5);
    for (int w = 1; w <= 4; ++w) {
      EXPECT_FALSE(p.group.entryWord[w].empty());
      EXPECT_LE(p.group.entryWord[w].size(), 20u);
    }
  }
  // Past the last record the file has nothing more: a file error.
  EXPECT_THROW(ReadNextGroup(p), HostError);
  // The rewind must also recover from the failed read at the end of the file, or group 17 could
  // not be reached.
  RewindWordFile(p);
  EXPECT_TRUE(ReadUpToGroup(p, 17));
  EXPECT_EQ(p.test.currentGroup, 17);
  EXPECT_FALSE(ReadUpToGroup(p, 5));  // does not rewind: runs on to group 40
  EXPECT_EQ(p.test.currentGroup, 40);
}

TEST(WordFile, EntriesAndMalformedRecords) {
  testing::TestMachine m(DisplayCaps{}, false);
  Program p(m.host);
  // An entry's word is the text before its first full stop: "Two. a. b" gives "Two", and an entry
  // that opens with a stop gives an empty word.
  m.WriteFile("TEMPRIX.DAT",
              "1,.Starts with a stop,Plain,Word. Def* with comma,Two. a. b,@end\r\n"
              "2,a,b,c,d,e,f,g,h,i,j,@\r\n");
  RewindWordFile(p);
  ReadNextGroup(p);
  EXPECT_EQ(p.group.entryWord[1], "");
  EXPECT_EQ(p.group.entryWord[2], "Plain");  // no full stop: the whole entry is the word
  EXPECT_EQ(p.group.entryWord[3], "Word");
  EXPECT_EQ(p.group.entryWord[4], "Two");
  EXPECT_THROW(ReadNextGroup(p), HostError);  // more than ten fields

  m.WriteFile("TEMPRIX.DAT", "1,a.x,b.y,@\r\n");
  RewindWordFile(p);
  EXPECT_THROW(ReadNextGroup(p), HostError);  // fewer than four words
}

TEST(WordFile, ResetClearsTheTestAndRewinds) {
  testing::TestMachine m;
  Program p(m.host);
  p.test.takerName = "X";
  p.test.currentGroup = 12;
  p.test.skippedCount = -50;
  p.test.selected[3][2] = 1;
  p.test.keepCurrentGroup = p.test.revisitActive = p.test.testComplete = 1;
  p.test.testDate = "01-02-2003";
  ResetTestRecordFields(p);
  EXPECT_EQ(p.test.takerName, "");
  EXPECT_EQ(p.test.currentGroup, 0);
  EXPECT_EQ(p.test.skippedCount, 0);
  EXPECT_EQ(p.test.selected[3][2], 0);
  EXPECT_EQ(p.test.keepCurrentGroup + p.test.revisitActive + p.test.testComplete, 0);
  // The test date, unlike the other fields set above, survives the reset.
  EXPECT_EQ(p.test.testDate, "01-02-2003");
  // No explicit rewind here: the reset itself must leave the file at group 1.
  ReadNextGroup(p);
  EXPECT_EQ(p.test.currentGroup, 1);
}

}  // namespace
}  // namespace temprix
