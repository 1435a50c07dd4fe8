// temprix-export's costs: scoring a facilitator's whole class into CSV, 10,000 test files in
// one folder, as `temprix-export scores FOLDER` does it (listing, reading, scoring, writing);
// the group overview of as many; and, measured on the whole process, the memory each takes
// as the number of tests grows.
//
// Targets: 10,000 test files into CSV in under 1 s; their group overview (CSV, HTML or PDF)
// in under 1 s; the group overview's peak memory linear in the number of tests, at no more
// than 1 KB a test; `scores` streaming, its peak memory flat (what grows is the folder's
// list of names alone).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

#include "core/files/test_file.h"
#include "core/pages/group_overview.h"
#include "core/scoring/score_summary.h"
#include "export/scores_command.h"
#include "tests/support/machine.h"
#include "tests/support/run_program.h"

namespace {

using namespace temprix;

// A folder of `count` complete tests, each taker's marks a little different.
void WriteTests(const std::filesystem::path& folder, int count) {
  std::filesystem::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    TestRecord t;
    t.takerName = "TAKER " + std::to_string(i);
    t.testDate = "06-15-2026";
    t.currentGroup = 40;
    t.testComplete = 1;
    for (int g = 1; g <= kGroups; ++g) t.selected[g][(g + i) % kWordsPerGroup + 1] = 1;
    std::ofstream(folder / ("T" + std::to_string(i) + ".TST"), std::ios::binary)
        << FormatTestFile(t);
  }
}

void BM_TenThousandTestsToCsv(benchmark::State& state) {
  testing::TempDir dir;
  std::filesystem::path folder = dir.Path() / "DATA";
  constexpr int kTests = 10000;
  WriteTests(folder, kTests);
  size_t rows = 0;
  for (auto _ : state) {
    rows = 0;
    std::vector<std::string> problems = ExportScores(
        {folder.string()}, false, [] { return std::string(); },
        [&rows](std::string_view bytes) {
          rows += static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        });
    if (!problems.empty()) state.SkipWithError(problems.front().c_str());
  }
  if (rows != kTests + 1) state.SkipWithError("not every test became a row");
  state.counters["tests"] = kTests;
}
BENCHMARK(BM_TenThousandTestsToCsv)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The group overview of 10,000 tests: reading and scoring them, sorting, and the document.
void BM_TenThousandTestsGroup(benchmark::State& state, DocumentFormat format) {
  testing::TempDir dir;
  std::filesystem::path folder = dir.Path() / "DATA";
  constexpr int kTests = 10000;
  WriteTests(folder, kTests);
  size_t bytes = 0;
  for (auto _ : state) {
    GroupOverview group = ReadGroup({folder.string()}, [] { return std::string(); });
    if (group.members.size() != kTests) state.SkipWithError("not every test was read");
    bytes = 0;
    WriteGroupOverview(group, format, kA4, [&bytes](std::string_view b) { bytes += b.size(); });
  }
  state.counters["tests"] = kTests;
  state.counters["output_MB"] = static_cast<double>(bytes) / (1 << 20);
}
BENCHMARK_CAPTURE(BM_TenThousandTestsGroup, csv, DocumentFormat::Csv)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_TenThousandTestsGroup, html, DocumentFormat::Html)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_TenThousandTestsGroup, pdf, DocumentFormat::Pdf)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The peak resident memory of a whole temprix-export run, in bytes, its output thrown away.
long PeakBytes(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"temprix-export"};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  for (std::string& a : argv) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = testing::BuiltProgram("temprix-export").string();
  pid_t child = 0;
  int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return -1;
  }
  return usage.ru_maxrss * 1024L;
}

// What each further test costs a run at its peak: two folders, of n and of 3n tests, the
// difference of the peaks shared out over the 2n more. The folders are made once.
void PeakPerTest(benchmark::State& state, const std::vector<std::string>& command, double limit) {
  static testing::TempDir dir;
  static std::map<int, std::filesystem::path> folders;
  const int n = static_cast<int>(state.range(0));
  for (int count : {n, 3 * n}) {
    if (!folders.count(count)) {
      folders[count] = dir.Path() / ("T" + std::to_string(count));
      WriteTests(folders[count], count);
    }
  }
  double perTest = 0;
  long small = 0, large = 0;
  for (auto _ : state) {
    std::vector<std::string> a = command, b = command;
    a.push_back(folders[n].string());
    b.push_back(folders[3 * n].string());
    small = PeakBytes(a);
    large = PeakBytes(b);
    if (small < 0 || large < 0) {
      state.SkipWithError("temprix-export failed");
      return;
    }
    perTest = static_cast<double>(large - small) / (2.0 * n);
  }
  state.counters["peak_MB"] = static_cast<double>(large) / (1 << 20);
  state.counters["bytes_per_test"] = perTest;
  if (perTest > limit) state.SkipWithError("memory grows faster than its target");
}

void BM_GroupPeakMemoryPerTest(benchmark::State& state) {
  PeakPerTest(state, {"group", "--format", "pdf"}, 1024);
}
// Streaming: what grows is the folder's sorted list of names, nothing of the output.
void BM_ScoresJsonPeakMemoryPerTest(benchmark::State& state) {
  PeakPerTest(state, {"scores", "--format", "json"}, 256);
}
BENCHMARK(BM_GroupPeakMemoryPerTest)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScoresJsonPeakMemoryPerTest)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
