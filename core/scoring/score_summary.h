#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/test/test_record.h"

namespace temprix {

// Temperaments in their fixed order; every table, file and report uses it.
inline constexpr int kTemperaments = 4;
inline constexpr std::array<char, kTemperaments + 1> kTemperamentCode = {' ', 'S', 'C', 'M', 'P'};

struct TemperamentTally {
  int strengths = 0;
  int weaknesses = 0;
  int total = 0;
  bool operator==(const TemperamentTally&) const = default;
};

struct ScoreSummary {
  std::array<TemperamentTally, kTemperaments + 1> tally{};  // 1-based by temperament
  int grandTotal = 0;
  std::array<int, kTemperaments + 1> barLength{};
  std::array<char, kTemperaments + 1> rankOrder{' ', 'S', 'C', 'M', 'P'};  // 1-based
  std::array<int, kTemperaments + 1> sortedTotals{};
  std::array<int, kTemperaments + 1> rank{};  // by temperament
  // The entry of rankOrder whose key phrases are shown or printed: 1 for the major
  // temperament, one more for each "next highest" asked for. No computation touches it.
  int rankPosition = 1;

  bool Tied() const { return sortedTotals[1] == sortedTotals[2]; }
};

// AnswerKey(g, t): the position (1 to 4) of temperament t's word in group g.
int AnswerKey(int group, int temperament);
// 1 to 4 for a code letter S, C, M, P; 0 otherwise.
int TemperamentIndex(char code);
// "SANGUINE", "CHOLERIC", "MELANCHOLY" or "PHLEGMATIC" for a code letter.
std::string_view TemperamentName(char code);

TemperamentTally TallyTemperament(const TestRecord& test, int temperament);
void ComputeScores(const TestRecord& test, ScoreSummary& summary);
void RankTemperaments(ScoreSummary& summary);
// Scoring at the end of a test, for the results screen and the score sheet alike: the test
// is complete, and the tallies, bars and ranking are computed afresh.
void ScoreTest(TestRecord& test, ScoreSummary& summary);

// The verdict lines under the graph: the major temperament and its nickname, or the tie.
struct Verdict {
  std::string majorLine;
  std::string nicknameLine;
};
Verdict VerdictOf(const ScoreSummary& summary);

}  // namespace temprix
