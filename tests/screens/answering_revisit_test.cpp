// Completing a test: the revisit question, the pass over the skipped groups in ascending
// order, and the hand-over to the results, checked where the results screen is asked for.
#include <gtest/gtest.h>

#include "core/test/test_marks.h"
#include "tests/screens/answering_harness.h"

namespace temprix {
namespace {

using testing::Taker;

constexpr Next kScoreIt{Screen::ShowResults, kResultsCompute};

// Skips recorded earlier in the test, then group 40 on screen with a mark.
void SkippedThenOnLastGroup(Taker& t, std::initializer_list<int> skipped) {
  for (int g : skipped) {
    t.p.test.skippedCount += 1;
    t.p.test.skippedGroups[static_cast<int>(t.p.test.skippedCount)] = static_cast<float>(g);
  }
  t.Mark(40, 1);
  t.OnGroup(40);
}

// Marks word 2 of each group the pass shows and goes on, recording the groups in order,
// until the results are asked for.
std::vector<int> AnswerThePass(Taker& t, std::optional<Next>& handOver) {
  std::vector<int> visited;
  Next next{Screen::WordGroupLoop, kWaitGroupKey};
  for (int i = 0; i < 45; ++i) {
    visited.push_back(static_cast<int>(t.p.test.currentGroup));
    t.Script().Key("2").Key("C");
    handOver = t.Run(next);
    if (handOver) return visited;
    next = {Screen::WordGroupLoop, kWaitGroupKey};
  }
  return visited;
}

TEST(FinishTest, WithoutSkipsTheTestIsScoredAtOnce) {
  Taker t;
  t.Mark(40, 3);
  t.OnGroup(40);
  t.Script().Key("C");
  EXPECT_EQ(t.Run({Screen::WordGroupLoop, kWaitGroupKey}), kScoreIt);
  EXPECT_EQ(t.p.shell.lastWaitMap, 3);  // no question was shown
}

TEST(FinishTest, SkipsOf30_7_12AreRevisitedAs7_12_30) {
  Taker t;
  SkippedThenOnLastGroup(t, {30, 7, 12});
  t.Script().Key("C");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.shell.lastWaitMap, 8);
  EXPECT_EQ(t.Picture(11, 5, 16, 75),
            "╔════════════════════════════════════════════════════════════════════╗ \n"
            "║   Would You Like To Re-Visit The Word Groups That You SKIPPED?     ║█\n"
            "║                                                                    ║█\n"
            "║                         (Y)es -or- (N)o                            ║█\n"
            "╚════════════════════════════════════════════════════════════════════╝█\n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n");
  EXPECT_EQ(t.p.test.skippedCount, -50);

  // Enter, Esc and other keys wait on; a click on "(Y)es" starts the pass.
  Taker u;
  SkippedThenOnLastGroup(u, {30, 7, 12});
  u.Script().Key("C").Enter().Esc().Key("X").Click(14, 31);
  EXPECT_EQ(u.Run({Screen::WordGroupLoop, kWaitGroupKey}, Screen::BeginTest),
            Next{Screen::BeginTest});
  EXPECT_EQ(u.p.test.currentGroup, 7);
  EXPECT_EQ(u.p.test.revisitActive, 1);
  u.Script().Key("Z");
  u.Run({Screen::BeginTest});
  EXPECT_EQ(u.Row(6, 38, 47), "Inquiring ");
  EXPECT_EQ(u.Row(3, 4, 15), " 7  of 40   ");
  std::optional<Next> handOver;
  EXPECT_EQ(AnswerThePass(u, handOver), (std::vector<int>{7, 12, 30}));
  EXPECT_EQ(handOver, kScoreIt);
  EXPECT_TRUE(u.p.test.Marked(7, 2) && u.p.test.Marked(12, 2) && u.p.test.Marked(30, 2));
  EXPECT_EQ(u.p.test.currentGroup, 40);
  EXPECT_EQ(u.p.test.skippedCount, 0);
  EXPECT_EQ(u.p.test.revisitActive, 0);
}

TEST(FinishTest, AGroupSkippedTwiceIsRevisitedOnce) {
  Taker t;
  t.OnGroup(12);
  t.Script().Key("S").Key("L").Key("S").Key("S");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.p.test.skippedCount, 3);
  t.Mark(40, 1);
  t.OnGroup(40);
  t.Script().Key("C").Key("Y");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  std::optional<Next> handOver;
  EXPECT_EQ(AnswerThePass(t, handOver), (std::vector<int>{12, 13}));
  EXPECT_EQ(handOver, kScoreIt);
}

TEST(FinishTest, AnsweringNoScoresTheTestWithTheSkipsUnmarked) {
  Taker t;
  SkippedThenOnLastGroup(t, {3});
  t.Script().Key("C").After(Millis{2000}).Click(14, 45);
  EXPECT_EQ(t.Run({Screen::WordGroupLoop, kWaitGroupKey}), kScoreIt);
  EXPECT_EQ(t.p.test.skippedCount, -50);
  EXPECT_EQ(MarkCount(t.p.test, 3), 0);
}

TEST(FinishTest, SkippingDuringThePassIsCountedNotRecorded) {
  Taker t;
  SkippedThenOnLastGroup(t, {5, 9});
  t.Script().Key("C").Key("Y").Key("S");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.test.currentGroup, 9);
  EXPECT_EQ(t.p.test.skippedCount, -49);
  EXPECT_EQ(t.p.test.skippedGroups[1], 5);
  // Skipping the last one too ends the pass and hands over, without a second question.
  t.Script().Key("S");
  EXPECT_EQ(t.Run({Screen::WordGroupLoop, kWaitGroupKey}), kScoreIt);
  EXPECT_EQ(t.p.test.skippedCount, 0);
}

TEST(FinishTest, LastDuringThePassThenContinueGoesToTheNextSkippedGroup) {
  Taker t;
  SkippedThenOnLastGroup(t, {12, 20});
  t.Script().Key("C").Key("Y").Key("L");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.test.currentGroup, 11);
  t.Script().Key("1").Key("C");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.test.currentGroup, 20);
}

TEST(FinishTest, ThePassGoesOnAfterAVisitToTheMenu) {
  Taker t;
  SkippedThenOnLastGroup(t, {4, 6});
  t.Script().Key("C").Key("Y").Key("M");
  EXPECT_EQ(t.Run({Screen::WordGroupLoop, kWaitGroupKey}, Screen::MainMenu),
            Next{Screen::MainMenu});
  t.Script().Key("B");
  EXPECT_FALSE(t.Run({Screen::MainMenu}));
  EXPECT_EQ(t.p.test.currentGroup, 4);
  t.Script().Key("1").Key("C");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.test.currentGroup, 6);
}

TEST(FinishTest, GroupFortySkippedIsTheLastOfThePass) {
  Taker t;
  t.p.test.skippedCount = 1;
  t.p.test.skippedGroups[1] = 2;
  t.OnGroup(40);
  t.Script().Key("S").Key("Y");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.test.skippedGroups[1], 2);
  std::optional<Next> handOver;
  EXPECT_EQ(AnswerThePass(t, handOver), (std::vector<int>{2, 40}));
  EXPECT_EQ(handOver, kScoreIt);
  EXPECT_EQ(t.p.test.revisitActive, 0);
}

TEST(FinishTest, QuickEntryRevisitsGroupByGroupToTheEnd) {
  Taker t({}, "QE");
  t.p.test.takerName = "Pat";
  t.p.test.skippedCount = 2;
  t.p.test.skippedGroups[1] = 38;
  t.p.test.skippedGroups[2] = 36;
  t.p.test.currentGroup = 41;
  t.Script().Key("Y");
  EXPECT_FALSE(t.Run({Screen::FinishTest}));
  EXPECT_EQ(t.p.shell.lastWaitMap, 11);
  EXPECT_EQ(t.p.test.currentGroup, 36);
  // Continue moves on group by group; the pass ends when quick entry passes group 40.
  t.Script().Key("1").Key("C").Key("S").Key("S").Key("S").Key("S");
  EXPECT_EQ(t.Run({Screen::QuickEntry}), kScoreIt);
  EXPECT_EQ(t.p.test.currentGroup, 41);
  EXPECT_TRUE(t.p.test.Marked(36, 1));
}

TEST(FinishTest, TheMenusScoreEntry) {
  // A finished test is scored again without the question.
  Taker t;
  t.p.test.currentGroup = 40;
  t.p.test.testComplete = 1;
  t.p.test.skippedCount = -50;
  t.Script().Key("R");
  EXPECT_EQ(t.Run({Screen::MainMenu}), kScoreIt);
  // With skipped groups listed (a loaded file), the question comes first.
  Taker u;
  u.p.test.currentGroup = 40;
  u.p.test.testComplete = 1;
  u.p.test.skippedCount = 1;
  u.p.test.skippedGroups[1] = 3;
  u.Script().Key("R").Key("N");
  EXPECT_EQ(u.Run({Screen::MainMenu}), kScoreIt);
  // "R" means nothing while the test is not scored.
  Taker w;
  w.p.test.currentGroup = 40;
  w.Script().Key("R");
  EXPECT_FALSE(w.Run({Screen::MainMenu}));
  EXPECT_EQ(w.p.shell.lastWaitMap, 1);
}

TEST(FinishTest, ARevisitThatFindsNoGroupEndsTheTest) {
  // A list entry the word file does not hold (a loaded file may bring anything).
  Taker t;
  t.p.test.skippedCount = 2;
  t.p.test.skippedGroups[1] = 55;
  t.p.test.skippedGroups[2] = 2.5f;
  t.Script().Key("Y");
  EXPECT_EQ(t.Run({Screen::FinishTest}), kScoreIt);
  EXPECT_EQ(t.p.test.skippedCount, -50);
}

}  // namespace
}  // namespace temprix
