// The write-through of the test in progress: one change written whole to the recovery file
// (temporary file, flushed to disk, renamed over the old one, folder flushed), on the local
// disk the tests run on (the temporary folder), through the program's own write-through.
//
// Target: median under 2 ms, 99th percentile under 20 ms per write.
//
// A run on a terminal hands the write to a thread of its own: BM_RecoveryHandOver times
// what the key path still pays (the test serialized and handed over), and then the wait
// until the newest state is in the file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "core/config/configuration.h"
#include "program/program.h"
#include "program/recovery.h"
#include "tests/support/machine.h"

namespace {

using namespace temprix;

void BM_RecoveryWrite(benchmark::State& state) {
  testing::TestMachine machine;
  Program program(machine.host);
  program.config = DefaultConfiguration();
  ClaimRecovery(program, "");
  if (!program.recovery.slot) {
    state.SkipWithError("the data folder takes no recovery file");
    return;
  }
  program.test.takerName = "Pat Doe";
  program.test.currentGroup = 17;
  program.testUnsaved = 1;
  std::vector<double> millis;
  int word = 1;
  for (auto _ : state) {
    // A mark set or cleared: every write holds a change.
    program.test.selected[17][word] = program.test.selected[17][word] == 1 ? 0 : 1;
    word = word % 4 + 1;
    auto start = std::chrono::steady_clock::now();
    KeepRecoveryPoint(program, GroupView::OnScreen);
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(millis.begin(), millis.end());
  const double median = millis[millis.size() / 2];
  const double p99 = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["within_target"] = median < 2.0 && p99 < 20.0 ? 1 : 0;
}
BENCHMARK(BM_RecoveryWrite)->Iterations(1000)->Unit(benchmark::kMillisecond);

void BM_RecoveryHandOver(benchmark::State& state) {
  testing::TestMachine machine;
  Program program(machine.host);
  program.config = DefaultConfiguration();
  program.recovery.inBackground = true;
  ClaimRecovery(program, "");
  if (!program.recovery.slot) {
    state.SkipWithError("the data folder takes no recovery file");
    return;
  }
  program.test.takerName = "Pat Doe";
  program.test.currentGroup = 17;
  program.testUnsaved = 1;
  std::vector<double> millis;
  int word = 1;
  for (auto _ : state) {
    program.test.selected[17][word] = program.test.selected[17][word] == 1 ? 0 : 1;
    word = word % 4 + 1;
    auto start = std::chrono::steady_clock::now();
    KeepRecoveryPoint(program, GroupView::OnScreen);
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  auto start = std::chrono::steady_clock::now();
  WaitForRecoveryWrites(program);
  state.counters["last_written_after_ms"] =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::sort(millis.begin(), millis.end());
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
}
BENCHMARK(BM_RecoveryHandOver)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace
