// temprix-export's costs: scoring a facilitator's whole class into CSV, 10,000 test files in
// one folder, as `temprix-export scores FOLDER` does it (listing, reading, scoring, writing).
//
// Target: 10,000 test files into CSV in under 1 s.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "core/files/test_file.h"
#include "core/scoring/score_summary.h"
#include "export/scores_command.h"
#include "tests/support/machine.h"

namespace {

using namespace temprix;

void BM_TenThousandTestsToCsv(benchmark::State& state) {
  testing::TempDir dir;
  std::filesystem::path folder = dir.Path() / "DATA";
  std::filesystem::create_directory(folder);
  constexpr int kTests = 10000;
  for (int i = 0; i < kTests; ++i) {
    TestRecord t;
    t.takerName = "TAKER " + std::to_string(i);
    t.testDate = "06-15-2026";
    t.currentGroup = 40;
    t.testComplete = 1;
    for (int g = 1; g <= kGroups; ++g) t.selected[g][(g + i) % kWordsPerGroup + 1] = 1;
    std::ofstream(folder / ("T" + std::to_string(i) + ".TST"), std::ios::binary)
        << FormatTestFile(t);
  }
  size_t rows = 0;
  for (auto _ : state) {
    ScoresExport result = ExportScores({folder.string()}, false, [] { return std::string(); });
    if (!result.problems.empty()) state.SkipWithError(result.problems.front().c_str());
    rows = static_cast<size_t>(std::count(result.output.begin(), result.output.end(), '\n'));
    benchmark::DoNotOptimize(result.output.data());
  }
  if (rows != kTests + 1) state.SkipWithError("not every test became a row");
  state.counters["tests"] = kTests;
}
BENCHMARK(BM_TenThousandTestsToCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
