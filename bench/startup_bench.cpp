// TEMPRIX's start-up as a user meets it: the real program on a pseudo-terminal, from exec
// to the title drawn, and from the end of the title's pause to the main menu drawn; beside
// it, in the same run, `dialog --msgbox` from exec to its first frame. CPU time is read
// from /proc/<pid>/schedstat (nanoseconds on a CPU), so the pause, spent asleep, costs
// nothing and the comparison is CPU for CPU.
//
// Target: TEMPRIX's CPU from exec to the main menu no more than dialog's to its first frame.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/machine.h"

namespace {

using Clock = std::chrono::steady_clock;

double Millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Time the process has run on a CPU, in milliseconds.
double CpuMillis(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  unsigned long long ns = 0;
  in >> ns;
  return static_cast<double>(ns) / 1e6;
}

// A program on a pseudo-terminal of 80x25 that answers the start-up questions as a
// terminal without sixel does. Ends the program when it goes.
class PtyRun {
 public:
  PtyRun(const std::string& program, const std::vector<std::string>& args,
         const std::filesystem::path& folder) {
    winsize ws{25, 80, 0, 0};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    start_ = Clock::now();
    // The benchmark has no threads of its own here, so the child may do what it likes
    // before it execs.
    pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::setenv("TEMPRIX_SOUND", "off", 1);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
  }
  ~PtyRun() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  PtyRun(const PtyRun&) = delete;
  PtyRun& operator=(const PtyRun&) = delete;

  pid_t Pid() const { return pid_; }
  Clock::time_point Start() const { return start_; }
  // Reads until the output holds `text` (true) or `limit` passes (false); `firstByte` gets
  // the moment the first byte of this wait arrived.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit,
               Clock::time_point* firstByte = nullptr) {
    auto end = Clock::now() + limit;
    size_t from = seen_.size();
    char buf[65536];
    while (Clock::now() < end) {
      if (seen_.find(text, from > text.size() ? from - text.size() : 0) != std::string::npos) {
        return true;
      }
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) return false;
      if (firstByte && seen_.size() == from) *firstByte = Clock::now();
      std::string chunk(buf, static_cast<size_t>(n));
      if (chunk.find("\x1b[6n") != std::string::npos) (void)!::write(master_, "\x1b[1;2R", 6);
      if (chunk.find("\x1b[c") != std::string::npos) (void)!::write(master_, "\x1b[?62;22c", 9);
      if (chunk.find("\x1b[5n") != std::string::npos) (void)!::write(master_, "\x1b[0n", 4);
      seen_ += chunk;
    }
    return seen_.find(text, from) != std::string::npos;
  }
  size_t Bytes() const { return seen_.size(); }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point start_;
  std::string seen_;
};

void BM_RealStartUpBesideDialog(benchmark::State& state) {
  temprix::testing::TempDir dir;
  for (const auto& e : std::filesystem::directory_iterator(temprix::testing::DataDir())) {
    std::filesystem::copy_file(e.path(), dir.Path() / e.path().filename());
  }
  std::filesystem::create_directory(dir.Path() / "DATA");
  const std::string temprix = std::string(TEMPRIX_BIN_DIR) + "/temprix";
  const std::string dialog = "/usr/bin/dialog";
  if (!std::filesystem::exists(dialog)) {
    state.SkipWithError("dialog is not installed (make deps installs it)");
    return;
  }
  double titleMs = 0, menuMs = 0, cpuMs = 0, titleBytes = 0, dialogCpuMs = 0, dialogMs = 0;
  int runs = 0;
  for (auto _ : state) {
    {
      PtyRun run(temprix, {temprix}, dir.Path());
      // The title's last pass prints the version line.
      if (!run.WaitFor("1.50S", std::chrono::milliseconds(5000))) {
        state.SkipWithError("the title was not drawn");
        return;
      }
      titleMs += Millis(Clock::now() - run.Start());
      titleBytes += static_cast<double>(run.Bytes());
      double cpuAtTitle = CpuMillis(run.Pid());
      Clock::time_point pauseEnd;
      if (!run.WaitFor("xit Program", std::chrono::milliseconds(5000), &pauseEnd)) {
        state.SkipWithError("the main menu was not drawn");
        return;
      }
      menuMs += Millis(Clock::now() - pauseEnd);
      cpuMs += CpuMillis(run.Pid());
      (void)cpuAtTitle;
    }
    {
      PtyRun run(dialog, {dialog, "--msgbox", "Hello", "8", "30"}, dir.Path());
      // dialog writes the message last, after its box and button.
      if (!run.WaitFor("Hello", std::chrono::milliseconds(5000))) {
        state.SkipWithError("dialog drew nothing");
        return;
      }
      dialogMs += Millis(Clock::now() - run.Start());
      dialogCpuMs += CpuMillis(run.Pid());
    }
    ++runs;
  }
  auto avg = [runs](double total) { return runs > 0 ? total / runs : 0.0; };
  state.counters["exec_to_title_ms"] = avg(titleMs);
  state.counters["title_bytes"] = avg(titleBytes);
  state.counters["pause_end_to_menu_ms"] = avg(menuMs);
  state.counters["temprix_cpu_ms"] = avg(cpuMs);
  state.counters["dialog_first_frame_ms"] = avg(dialogMs);
  state.counters["dialog_cpu_ms"] = avg(dialogCpuMs);
  state.counters["cpu_vs_dialog"] = dialogCpuMs > 0 ? cpuMs / dialogCpuMs : 0.0;
}
// Each run sits through the title's two-second pause.
BENCHMARK(BM_RealStartUpBesideDialog)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
