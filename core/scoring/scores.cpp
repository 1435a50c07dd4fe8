#include <algorithm>
#include <cmath>
#include <utility>

#include "core/scoring/score_summary.h"

namespace temprix {

namespace {

// Eight rows of twenty, column by column: Sanguine for groups 1-20 and 21-40, then
// Choleric, Melancholy and Phlegmatic the same way.
constexpr int kKey[8][20] = {
    {1, 2, 3, 4, 1, 4, 4, 2, 4, 3, 2, 1, 4, 1, 4, 3, 4, 4, 4, 1},
    {1, 1, 4, 3, 4, 3, 2, 4, 1, 1, 4, 4, 2, 1, 1, 3, 4, 4, 2, 4},
    {2, 3, 4, 3, 4, 3, 3, 1, 3, 4, 1, 4, 2, 2, 3, 2, 3, 2, 3, 2},
    {2, 2, 3, 4, 1, 4, 1, 3, 3, 3, 3, 2, 3, 3, 4, 2, 2, 3, 4, 3},
    {3, 1, 2, 1, 2, 2, 1, 3, 1, 2, 4, 3, 1, 4, 2, 1, 2, 3, 1, 3},
    {3, 4, 2, 1, 2, 1, 3, 2, 4, 2, 2, 1, 4, 2, 2, 4, 1, 2, 1, 2},
    {4, 4, 1, 2, 3, 1, 2, 4, 2, 1, 3, 2, 3, 3, 1, 4, 1, 1, 2, 4},
    {4, 3, 1, 2, 3, 2, 4, 1, 2, 4, 1, 3, 1, 4, 3, 1, 3, 1, 3, 1},
};

// A hand-edited test file may hold any number as a mark, and it is counted as it stands;
// the counts are held to a range in which neither the conversion nor the sums and the bar
// arithmetic below can overflow.
constexpr double kCountLimit = 1e6;

int HeldCount(double counter) {
  if (std::isnan(counter)) return 0;
  return static_cast<int>(std::clamp(counter, -kCountLimit, kCountLimit));
}

}  // namespace

int AnswerKey(int group, int temperament) {
  int half = group > 20 ? 1 : 0;
  return kKey[(temperament - 1) * 2 + half][(group - 1) % 20];
}

int TemperamentIndex(char code) {
  switch (code) {
    case 'S':
      return 1;
    case 'C':
      return 2;
    case 'M':
      return 3;
    case 'P':
      return 4;
    default:
      return 0;
  }
}

std::string_view TemperamentName(char code) {
  switch (code) {
    case 'S':
      return "SANGUINE";
    case 'C':
      return "CHOLERIC";
    case 'M':
      return "MELANCHOLY";
    case 'P':
      return "PHLEGMATIC";
    default:
      return "";
  }
}

TemperamentTally TallyTemperament(const TestRecord& test, int temperament) {
  double counter = 0;
  TemperamentTally t;
  for (int g = 1; g <= kGroups; ++g) {
    counter += test.selected[g][AnswerKey(g, temperament)];
    if (g == 20) t.strengths = HeldCount(counter);
  }
  t.total = HeldCount(counter);
  t.weaknesses = t.total - t.strengths;
  return t;
}

void ComputeScores(const TestRecord& test, ScoreSummary& s) {
  for (int t = 1; t <= kTemperaments; ++t) s.tally[t] = TallyTemperament(test, t);
  s.grandTotal = s.tally[1].total + s.tally[2].total + s.tally[3].total + s.tally[4].total;
  for (int t = 1; t <= kTemperaments; ++t) {
    // No marks at all leaves every bar empty rather than dividing by zero; marks of a
    // hand-edited file that sum to nothing or less do the same, and no bar ever leaves the
    // 30 cells of the graph.
    long long share = s.grandTotal > 0 ? 30LL * s.tally[t].total / s.grandTotal : 0;
    s.barLength[t] = static_cast<int>(std::clamp(share, 0LL, 30LL));
  }
  RankTemperaments(s);
}

void ScoreTest(TestRecord& test, ScoreSummary& summary) {
  test.testComplete = 1;
  ComputeScores(test, summary);
}

void RankTemperaments(ScoreSummary& s) {
  s.rankOrder = {' ', 'S', 'C', 'M', 'P'};
  for (int t = 1; t <= kTemperaments; ++t) s.sortedTotals[t] = s.tally[t].total;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 1; i < kTemperaments; ++i) {
      if (s.sortedTotals[i] < s.sortedTotals[i + 1]) {
        std::swap(s.sortedTotals[i], s.sortedTotals[i + 1]);
        std::swap(s.rankOrder[i], s.rankOrder[i + 1]);
        swapped = true;
      }
    }
  }
  for (int i = 1; i <= kTemperaments; ++i) s.rank[TemperamentIndex(s.rankOrder[i])] = i;
}

Verdict VerdictOf(const ScoreSummary& s) {
  if (s.Tied()) {
    return {"You Have A Tied Score For First And Second", "       Be Sure To Read Both Profiles"};
  }
  switch (s.rankOrder[1]) {
    case 'S':
      return {"Your Major Personality Profile Is - SANGUINE", "                 The TALKER"};
    case 'C':
      return {"Your Major Personality Profile Is - CHOLERIC", "                 The WORKER"};
    case 'M':
      return {"Your Major Personality Profile Is - MELANCHOLY", "                 The THINKER"};
    default:
      return {"Your Major Personality Profile Is - PHLEGMATIC", "                 The WATCHER"};
  }
}

}  // namespace temprix
