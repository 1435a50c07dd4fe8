// A program on the core alone: reads a test file and prints its scores as the results
// screen counts them. It shows that the core needs no screen, keyboard, mouse or speaker.
#include <cstdio>
#include <string>

#include "core/files/test_file.h"
#include "core/scoring/score_summary.h"
#include "platform/host_error.h"

namespace {

void PrintScores(const temprix::TestRecord& test, const temprix::ScoreSummary& s) {
  std::printf("Name: %s\nDate: %s\n", test.takerName.c_str(), test.testDate.c_str());
  std::printf("%-13s%4s%4s%7s%6s\n", "", "S", "W", "Total", "Rank");
  for (int t = 1; t <= temprix::kTemperaments; ++t) {
    std::string name(temprix::TemperamentName(temprix::kTemperamentCode[t]));
    const temprix::TemperamentTally& tally = s.tally[t];
    std::printf("%-13s%4d%4d%7d%6d\n", name.c_str(), tally.strengths, tally.weaknesses, tally.total,
                s.rank[t]);
  }
  temprix::Verdict v = temprix::VerdictOf(s);
  std::printf("%s\n%s\n", v.majorLine.c_str(), v.nicknameLine.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.TST\n", argv[0]);
    return 2;
  }
  temprix::TestRecord test;
  try {
    temprix::ReadTestFile(argv[1], test);
  } catch (const temprix::HostError& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  if (test.testComplete != 1) {
    std::fprintf(stderr, "%s: the test is not complete\n", argv[1]);
    return 1;
  }
  temprix::ScoreSummary scores;
  temprix::ComputeScores(test, scores);
  PrintScores(test, scores);
  return 0;
}
