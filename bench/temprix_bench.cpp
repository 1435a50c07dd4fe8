// TEMPRIX's own costs: the time from start to the main menu in-process (the title's 2-second
// pause taken by a fake clock, and without the title's graphics on a terminal: the real
// program's start is measured in startup_bench.cpp), and the CPU the real program uses sitting idle
// at the main menu for 10 seconds on a pseudo-terminal.
//
// Targets: start <= 20 ms; idle <= 0.2 % of a core.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"
#include "ui/click_map.h"

namespace {

using namespace temprix;

void BM_StartToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    {
      testing::TestMachine machine;
      Program program(machine.host);
      bool reached = false;
      // The first present of the main menu's key wait ends the measurement.
      machine.console.onPresent = [&](const TextScreen&, Millis) {
        if (program.shell.lastWaitMap == kMainMenuMap) reached = true;
      };
      state.ResumeTiming();
      try {
        RunScreens(program, {Screen::StartUp});
      } catch (const testing::ScriptEnded&) {
      }
      // The machine's folder is removed outside the measurement.
      state.PauseTiming();
      if (!reached) state.SkipWithError("main menu not reached");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond);

// User and system CPU of a process so far, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string f;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> f; ++i) {
    if (i == 14) utime = std::stol(f);
    if (i == 15) stime = std::stol(f);
  }
  return utime + stime;
}

// Reads whatever the program wrote, answering the terminal queries it sends at start-up,
// until `seconds` have passed.
void Drain(int fd, double seconds, std::string* seen = nullptr) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buf[4096];
  while (std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) return;
    std::string chunk(buf, static_cast<size_t>(n));
    if (chunk.find("\x1b[6n") != std::string::npos) (void)!::write(fd, "\x1b[1;2R", 6);
    if (chunk.find("\x1b[c") != std::string::npos) (void)!::write(fd, "\x1b[?62;22c", 9);
    if (chunk.find("\x1b[5n") != std::string::npos) (void)!::write(fd, "\x1b[0n", 4);
    if (seen) *seen += chunk;
  }
}

void BM_IdleAtMainMenu(benchmark::State& state) {
  testing::TempDir dir;
  for (const auto& e : std::filesystem::directory_iterator(testing::DataDir())) {
    std::filesystem::copy_file(e.path(), dir.Path() / e.path().filename());
  }
  std::filesystem::create_directory(dir.Path() / "DATA");
  std::string program = std::string(TEMPRIX_BIN_DIR) + "/temprix";
  for (auto _ : state) {
    winsize ws{25, 80, 0, 0};
    int master = -1;
    pid_t pid = ::forkpty(&master, nullptr, nullptr, &ws);
    if (pid == 0) {
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("TEMPRIX_SOUND", "off", 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    std::string seen;
    Drain(master, 4.0, &seen);  // title and start-up
    if (seen.find("xit Program") == std::string::npos) state.SkipWithError("no main menu");
    long before = CpuTicks(pid);
    Drain(master, 10.0);
    long after = CpuTicks(pid);
    double percent = 100.0 * static_cast<double>(after - before) /
                     static_cast<double>(::sysconf(_SC_CLK_TCK)) / 10.0;
    state.counters["idle_cpu_percent"] = percent;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    ::close(master);
  }
}
BENCHMARK(BM_IdleAtMainMenu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
