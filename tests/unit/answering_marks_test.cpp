// The marking and skip-list rules on the test record, including values a loaded test file
// may bring that no screen would set.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/test/test_marks.h"

namespace temprix {
namespace {

TEST(Marks, OneOrTwoMarksAndTheThirdRefused) {
  TestRecord t;
  EXPECT_EQ(ToggleMark(t, 5, 1), MarkChange::Marked);
  EXPECT_EQ(ToggleMark(t, 5, 3), MarkChange::Marked);
  EXPECT_EQ(ToggleMark(t, 5, 2), MarkChange::Refused);
  EXPECT_EQ(MarkCount(t, 5), 2);
  EXPECT_EQ(ToggleMark(t, 5, 1), MarkChange::Unmarked);
  EXPECT_EQ(ToggleMark(t, 5, 2), MarkChange::Marked);
  EXPECT_EQ(t.selected[5], (std::array<float, 5>{0, 0, 1, 1, 0}));
  // Only the value 1 counts as a mark; a loaded 2 is none and is overwritten.
  t.selected[6][4] = 2;
  EXPECT_EQ(MarkCount(t, 6), 0);
  EXPECT_EQ(ToggleMark(t, 6, 4), MarkChange::Marked);
}

TEST(Marks, ValuesThatNameNoGroupHaveNoMarks) {
  TestRecord t;
  for (float g :
       {0.0f, -3.0f, 41.0f, 2.5f, std::numeric_limits<float>::infinity(), std::nanf(""), 1e30f}) {
    EXPECT_EQ(GroupIndex(g), 0) << g;
    EXPECT_EQ(MarkCount(t, g), 0) << g;
    EXPECT_EQ(ToggleMark(t, g, 1), MarkChange::Refused) << g;
  }
  EXPECT_EQ(GroupIndex(40), 40);
  EXPECT_EQ(ToggleMark(t, 7, 5), MarkChange::Refused);
}

TEST(SkipList, RecordsWhileCountingUpAndNotPastForty) {
  TestRecord t;
  t.currentGroup = 12;
  RecordSkip(t);
  RecordSkip(t);
  EXPECT_EQ(t.skippedCount, 2);
  EXPECT_EQ(t.skippedGroups[1], 12);
  EXPECT_EQ(t.skippedGroups[2], 12);
  // After the revisit question a skip is counted up from -50 and recorded nowhere.
  t.skippedCount = -50;
  t.currentGroup = 9;
  RecordSkip(t);
  EXPECT_EQ(t.skippedCount, -49);
  EXPECT_EQ(t.skippedGroups[1], 12);
  // The list has 40 entries: the 41st skip changes nothing.
  t.skippedCount = 39;
  RecordSkip(t);
  EXPECT_EQ(t.skippedCount, 40);
  EXPECT_EQ(t.skippedGroups[40], 9);
  t.currentGroup = 10;
  RecordSkip(t);
  EXPECT_EQ(t.skippedCount, 40);
  EXPECT_EQ(t.skippedGroups[40], 9);
}

TEST(SkipList, SortedAscendingWithinTheCount) {
  TestRecord t;
  t.skippedGroups = {0, 30, 7, 12, 7, 1, 99};
  SortSkippedGroups(t, 4);
  EXPECT_EQ(t.skippedGroups[1], 7);
  EXPECT_EQ(t.skippedGroups[2], 7);
  EXPECT_EQ(t.skippedGroups[3], 12);
  EXPECT_EQ(t.skippedGroups[4], 30);
  EXPECT_EQ(t.skippedGroups[5], 1);  // beyond the count: untouched
  SortSkippedGroups(t, 1000);        // a count past the list stops at its end
  EXPECT_EQ(t.skippedGroups[1], 0);
  EXPECT_EQ(t.skippedGroups[40], 99);
}

}  // namespace
}  // namespace temprix
