// The definitions display over the word-group screen: layout, the prompt on the frame, the
// way back, and word files beyond their limits.
#include <gtest/gtest.h>

#include "tests/screens/answering_harness.h"

namespace temprix {
namespace {

using testing::Taker;

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Definitions, LayoutPromptAndTheWayBack) {
  Taker t;
  t.Mark(3, 4);
  t.OnGroup(3);
  t.Script().Key("D");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.Picture(5, 1, 11, 79),
            "║ Gentle. Speaks and acts with a soft touch and kindness toward others.       ║\n"
            "║ Precise. Chooses exact words and figures and expects accuracy.              ║\n"
            "║ Expressive. Shows thoughts and feelings freely in words, face and gesture.  ║\n"
            "║ Direct. Goes straight to the point without wasting words or time.           ║\n"
            "║                                                                             ║\n"
            "║                                                                             ║\n"
            "║                                                                             ║\n");
  EXPECT_EQ(t.Row(23, 1, 79), "╚" + Repeat("═", 16) +
                                  " Press Any Key Or Mouse Button To Continue " + Repeat("═", 18) +
                                  "╝");
  // The key that leaves is no command: "S" does not skip the marked group.
  t.Script().Key("s");
  EXPECT_FALSE(t.Run({Screen::Definitions}));
  EXPECT_EQ(t.Row(23, 1, 79), "╚" + Repeat("═", 77) + "╝");
  EXPECT_EQ(t.p.test.currentGroup, 3);
  EXPECT_EQ(t.p.test.skippedCount, 0);
  EXPECT_EQ(t.p.shell.lastWaitMap, 3);
  EXPECT_EQ(t.Row(12, 33, 43), "**** Direct");
  EXPECT_EQ(t.Row(16, 16, 29), "  (C)ontinue  ");
  EXPECT_EQ(t.AttentionCues(), 0);
  // A mouse button leaves too.
  t.Script().Key("D").After(Millis{2000}).Click(10, 10, 2);
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.Row(23, 1, 79), "╚" + Repeat("═", 77) + "╝");
  EXPECT_EQ(t.Row(12, 33, 43), "**** Direct");
}

// Four entries of 500 characters need 40 rows: the display stops at the end of the work
// area, and the frame and the rows below it stay as they were.
TEST(Definitions, EntriesBeyondTheLimitsAreCutAtRow22) {
  Taker t(testing::ReadFixture("answering/LONGDEFS.DAT"));
  t.OnGroup(1);
  t.Script().Key("D");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.Row(5, 3, 11), "Overlong.");
  EXPECT_EQ(t.Row(13, 3, 22), std::string(20, ' '));
  EXPECT_EQ(t.Row(14, 3, 8), "Wordy.");
  EXPECT_EQ(t.Row(22, 3, 22), std::string(20, ' '));
  EXPECT_NE(t.Row(22, 23, 77), std::string(55, ' '));
  for (int row = 5; row <= 22; ++row) {
    EXPECT_EQ(t.Row(row, 1, 1), "║") << row;
    EXPECT_EQ(t.Row(row, 78, 80), " ║ ") << row;
  }
  EXPECT_EQ(t.Row(23, 1, 17), "╚" + Repeat("═", 16));
  EXPECT_EQ(t.Row(24), std::string(80, ' '));
  EXPECT_EQ(t.Row(25), std::string(80, ' '));
  EXPECT_EQ(t.Row(1, 1, 2), "╔═");
}

}  // namespace
}  // namespace temprix
