// Key to screen on the real program: TEMPRIX on a pseudo-terminal at the word-group screen,
// where key 1 marks and unmarks the first word. Each key is written to the terminal at a
// random moment, some of them just after the panel clock has ticked (when the wait has
// just gone back to sleep), and timed until the terminal receives the word's row redrawn.
//
// Target: the 99th percentile under 2 ms over 1,000 keys.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/machine.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// TEMPRIX in a ready program folder on an 80x25 pseudo-terminal; killed when it goes.
class Temprix {
 public:
  explicit Temprix(const std::filesystem::path& folder) {
    const char* over = std::getenv("KEYBENCH_PROGRAM");
    const std::string program = over ? over : std::string(TEMPRIX_BIN_DIR) + "/temprix";
    winsize ws{25, 80, 0, 0};
    // The benchmark runs no threads of its own, so the child may set up before it execs.
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::setenv("TEMPRIX_SOUND", "off", 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Temprix() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  Temprix(const Temprix&) = delete;
  Temprix& operator=(const Temprix&) = delete;

  void Type(std::string_view keys) { (void)!::write(master_, keys.data(), keys.size()); }

  // Reads until what arrived since the last call holds `text`; the moment of the read that
  // completed it, or nothing after `limit`.
  std::optional<Clock::time_point> WaitFor(std::string_view text, std::chrono::milliseconds limit) {
    auto end = Clock::now() + limit;
    for (;;) {
      if (std::size_t at = got_.find(text); at != std::string::npos) {
        got_.erase(0, at + text.size());
        return last_;
      }
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buf[65536];
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) return std::nullopt;
      last_ = Clock::now();
      std::string_view chunk(buf, static_cast<std::size_t>(n));
      // Answers as a terminal without sixel gives them, so the start-up query ends at once.
      if (chunk.find("\x1b[6n") != std::string_view::npos) Type("\x1b[1;2R");
      if (chunk.find("\x1b[c") != std::string_view::npos) Type("\x1b[?62;22c");
      if (chunk.find("\x1b[5n") != std::string_view::npos) Type("\x1b[0n");
      got_.append(chunk);
    }
  }
  void Forget() { got_.clear(); }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  std::string got_;
  Clock::time_point last_;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void BM_KeyToScreen(benchmark::State& state) {
  temprix::testing::TempDir dir;
  for (const auto& e : std::filesystem::directory_iterator(temprix::testing::DataDir())) {
    std::filesystem::copy_file(e.path(), dir.Path() / e.path().filename());
  }
  std::filesystem::create_directory(dir.Path() / "DATA");
  constexpr int kKeys = 1000;
  constexpr int kAfterTicks = 25;  // of them sent just after the clock ticked
  // Word 1 stands on row 6: its row redrawn is the answer to the key.
  constexpr std::string_view kWordRow = "\x1b[6;";
  // The panel clock on row 3.
  constexpr std::string_view kClockRow = "\x1b[3;";
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> pauseMicros(0, 20000);
  std::vector<double> all, afterTicks;
  for (auto _ : state) {
    Temprix run(dir.Path());
    using std::chrono::milliseconds;
    if (!run.WaitFor("xit Program", milliseconds(10000))) {
      state.SkipWithError("no main menu");
      return;
    }
    run.Type("b");
    if (!run.WaitFor("Please Enter Your Full Name", milliseconds(5000))) {
      state.SkipWithError("no name entry");
      return;
    }
    run.Type("Pat\r");
    if (!run.WaitFor("(D)efinitions", milliseconds(5000))) {
      state.SkipWithError("no word-group screen");
      return;
    }
    for (int i = 0; i < kKeys; ++i) {
      bool afterTick = i % (kKeys / kAfterTicks) == 0;
      run.Forget();
      if (afterTick) {
        if (!run.WaitFor(kClockRow, milliseconds(3000))) {
          state.SkipWithError("the clock stood still");
          return;
        }
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
      }
      Clock::time_point sent = Clock::now();
      run.Type("1");
      std::optional<Clock::time_point> shown = run.WaitFor(kWordRow, milliseconds(3000));
      if (!shown) {
        state.SkipWithError("a key was not answered");
        return;
      }
      double ms = Millis(*shown - sent);
      all.push_back(ms);
      if (afterTick) afterTicks.push_back(ms);
    }
  }
  state.counters["p50_ms"] = Percentile(all, 0.50);
  state.counters["p99_ms"] = Percentile(all, 0.99);
  state.counters["max_ms"] = Percentile(all, 1.0);
  state.counters["after_tick_max_ms"] = Percentile(afterTicks, 1.0);
  state.counters["keys"] = static_cast<double>(all.size());
}
BENCHMARK(BM_KeyToScreen)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Two hundred keys in one write, as tmux sends typed-ahead or pasted keys: the time until
// the screen shows the last of them handled. Key 2 marks and unmarks the second word, 199
// times; then D opens the definitions, which show last.
void BM_TwoHundredKeysAtOnce(benchmark::State& state) {
  temprix::testing::TempDir dir;
  for (const auto& e : std::filesystem::directory_iterator(temprix::testing::DataDir())) {
    std::filesystem::copy_file(e.path(), dir.Path() / e.path().filename());
  }
  std::filesystem::create_directory(dir.Path() / "DATA");
  using std::chrono::milliseconds;
  double total = 0;
  int runs = 0;
  for (auto _ : state) {
    // A run killed leaves its test for recovery, which the next start would offer.
    std::filesystem::remove_all(dir.Path() / "DATA");
    std::filesystem::create_directory(dir.Path() / "DATA");
    Temprix run(dir.Path());
    if (!run.WaitFor("xit Program", milliseconds(10000))) {
      state.SkipWithError("no main menu");
      return;
    }
    run.Type("b");
    if (!run.WaitFor("Please Enter Your Full Name", milliseconds(5000))) {
      state.SkipWithError("no name entry");
      return;
    }
    run.Type("Pat\r");
    if (!run.WaitFor("(D)efinitions", milliseconds(5000))) {
      state.SkipWithError("no word-group screen");
      return;
    }
    run.Forget();
    std::string keys(199, '2');
    keys += 'd';
    Clock::time_point sent = Clock::now();
    run.Type(keys);
    std::optional<Clock::time_point> shown =
        run.WaitFor("Press Any Key Or Mouse Button To Continue", milliseconds(10000));
    if (!shown) {
      state.SkipWithError("the keys were not all handled");
      return;
    }
    total += Millis(*shown - sent);
    ++runs;
  }
  state.counters["all_handled_ms"] = runs > 0 ? total / runs : 0;
}
BENCHMARK(BM_TwoHundredKeysAtOnce)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
