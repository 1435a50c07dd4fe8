/*
 * Checks the scoring from marks to verdict: the answer key assigns marked words to temperaments,
 * ComputeScores fills tallies and bar lengths, and RankTemperaments orders the totals for
 * VerdictOf. Groups, words and temperaments count from 1, so slot 0 of the arrays is unused.
 * Temperaments stand in the order S, C, M, P throughout.
 */
#include <gtest/gtest.h>

#include "core/scoring/score_summary.h"

namespace temprix {
namespace {

TestRecord MarkEveryGroup(std::initializer_list<int> words) {
  TestRecord t;
  for (int g = 1; g <= kGroups; ++g)
    for (int w : words) t.selected[g][w] = 1;
  return t;
}

TEST(AnswerKey, EveryGroupIsAPermutation) {
  for (int g = 1; g <= kGroups; ++g) {
    int seen = 0;
    for (int t = 1; t <= 4; ++t) seen |= 1 << AnswerKey(g, t);
    // Bits 1 to 4 must all be set and no others. Keys of 1, 2, 2, 4 would give 0b10110, and a key
    // of 0 or 5 would set a bit outside the mask.
    EXPECT_EQ(seen, 0b11110) << "group " << g;
  }
}

TEST(Tallies, KnownMarkPatterns) {
  struct Case {
    std::initializer_list<int> words;
    TemperamentTally s, c, m, p;
    int grand;
  } cases[] = {
      {{1}, {5, 6, 11}, {2, 2, 4}, {7, 5, 12}, {6, 7, 13}, 40},
      {{4}, {9, 8, 17}, {4, 4, 8}, {2, 4, 6}, {5, 4, 9}, 40},
  };
  for (const auto& c : cases) {
    ScoreSummary s;
    ComputeScores(MarkEveryGroup(c.words), s);
    EXPECT_EQ(s.tally[1], c.s);
    EXPECT_EQ(s.tally[2], c.c);
    EXPECT_EQ(s.tally[3], c.m);
    EXPECT_EQ(s.tally[4], c.p);
    EXPECT_EQ(s.grandTotal, c.grand);
  }
  ScoreSummary s;
  ComputeScores(MarkEveryGroup({1}), s);
  EXPECT_EQ((std::array<int, 5>{0, 8, 3, 9, 9}), s.barLength);
  // The same summary is scored again: the tallies must start afresh, or the grand total would be
  // 120 instead of 80.
  ComputeScores(MarkEveryGroup({1, 2}), s);
  EXPECT_EQ(s.tally[1].total, 17);
  EXPECT_EQ(s.tally[2].total, 15);
  EXPECT_EQ(s.tally[3].total, 27);
  EXPECT_EQ(s.tally[4].total, 21);
  EXPECT_EQ(s.grandTotal, 80);
}

TEST(Tallies, NoMarksGiveEmptyBars) {
  ScoreSummary s;
  // Stale lengths show that the bars are reset even when there is nothing to count.
  s.barLength = {0, 9, 9, 9, 9};
  ComputeScores(TestRecord{}, s);
  EXPECT_EQ(s.grandTotal, 0);
  EXPECT_EQ((std::array<int, 5>{0, 0, 0, 0, 0}), s.barLength);
  EXPECT_TRUE(s.Tied());
}

ScoreSummary Ranked(int s, int c, int m, int p) {
  ScoreSummary r;
  r.tally[1].total = s, r.tally[2].total = c, r.tally[3].total = m, r.tally[4].total = p;
  RankTemperaments(r);
  return r;
}

TEST(Ranking, OrderRanksAndTies) {
  // Equal totals keep the S, C, M, P order. The rank array is the inverse of the order: PMSC puts
  // S third, C fourth, M second and P first. Only a tie for first place counts, so 10, 8, 8, 5 is
  // not tied.
  struct Case {
    int s, c, m, p;
    std::string order;
    std::array<int, 5> rank;
    bool tie;
  } cases[] = {
      {11, 4, 12, 13, "PMSC", {0, 3, 4, 2, 1}, false},
      {1, 1, 0, 0, "SCMP", {0, 1, 2, 3, 4}, true},
      {0, 0, 1, 1, "MPSC", {0, 3, 4, 1, 2}, true},
      {10, 8, 8, 5, "SCMP", {0, 1, 2, 3, 4}, false},
      {7, 7, 7, 7, "SCMP", {0, 1, 2, 3, 4}, true},
  };
  for (const auto& c : cases) {
    ScoreSummary r = Ranked(c.s, c.c, c.m, c.p);
    EXPECT_EQ(std::string(r.rankOrder.begin() + 1, r.rankOrder.end()), c.order);
    EXPECT_EQ(r.rank, c.rank);
    EXPECT_EQ(r.Tied(), c.tie);
  }
  EXPECT_EQ(VerdictOf(Ranked(11, 4, 12, 13)).nicknameLine, "                 The WATCHER");
  EXPECT_EQ(VerdictOf(Ranked(1, 1, 0, 0)).majorLine, "You Have A Tied Score For First And Second");
}

}  // namespace
}  // namespace temprix
