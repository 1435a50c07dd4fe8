// DOCPAGE beside less on the same large document: the time from start to the first page on
// an 80x25 terminal, and the peak memory of the whole run. Both programs run on a
// pseudo-terminal that answers DOCPAGE's start-up questions as a terminal would.
//
// Targets: the first page no later than less's; peak memory under 8 MB.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A large document: 16249 lines of 72 characters, about 1.2 MB (the line limit of the
// original viewer).
constexpr int kLines = 16249;
// Line 23 of the document is the last on DOCPAGE's first page and on less's.
constexpr const char* kFirstPageMarker = "Line 00023 ";

class Workspace {
 public:
  Workspace() {
    dir_ = fs::temp_directory_path() / ("docpage-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    std::ofstream cfg(dir_ / "TEMPRIX.CFG", std::ios::binary);
    cfg << "DATA\\\r\n14\r\n1\r\n3\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n";
    WriteDocument("LARGE.DOC", kLines);
    WriteDocument("PAGE.DOC", 24);
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  void WriteDocument(const char* name, int lines) {
    std::ofstream doc(dir_ / name, std::ios::binary);
    const std::string filler(61, 'x');
    char number[16];
    for (int i = 1; i <= lines; ++i) {
      std::snprintf(number, sizeof number, "Line %05d ", i);
      doc << number << filler << "\r\n";
    }
  }

  fs::path dir_;
};

const Workspace& SharedWorkspace() {
  static const Workspace workspace;
  return workspace;
}

std::optional<fs::path> DocpageProgram() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  fs::path program = self.parent_path() / "docpage";
  if (::access(program.c_str(), X_OK) != 0) return std::nullopt;
  return program;
}

std::optional<fs::path> LessProgram() {
  for (const char* candidate : {"/usr/bin/less", "/bin/less"}) {
    if (::access(candidate, X_OK) == 0) return fs::path(candidate);
  }
  return std::nullopt;
}

struct RunResult {
  bool ok = false;
  const char* error = "no first page within 10 seconds";
  double firstPageSeconds = 0;
  long peakKilobytes = 0;
};

// Answers the terminal questions DOCPAGE asks at start-up (cursor place, device
// attributes, device status), as a terminal does within a millisecond.
void AnswerQueries(int master, const std::string& seen, std::size_t& answeredUpTo) {
  struct Reply {
    const char* query;
    const char* answer;
  } replies[] = {{"\x1b[6n", "\x1b[1;2R"}, {"\x1b[c", "\x1b[?62;22c"}, {"\x1b[5n", "\x1b[0n"}};
  for (;;) {
    std::size_t best = std::string::npos;
    const Reply* which = nullptr;
    for (const Reply& r : replies) {
      std::size_t at = seen.find(r.query, answeredUpTo);
      if (at < best) best = at, which = &r;
    }
    if (!which) return;
    std::string answer = which->answer;
    if (::write(master, answer.data(), answer.size()) < 0) return;
    answeredUpTo = best + 1;
  }
}

// Starts the program on a fresh 80x25 pseudo-terminal in the workspace, waits for the first
// page, ends it with its quit key and collects its peak memory.
RunResult RunOnce(const fs::path& program, const std::vector<std::string>& args, char quitKey) {
  RunResult result;
  winsize size{25, 80, 0, 0};
  int master = -1;
  auto start = std::chrono::steady_clock::now();
  pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) return result;
  if (child == 0) {
    if (::chdir(SharedWorkspace().Dir().c_str()) != 0) ::_exit(127);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("TEMPRIX_SOUND", "off", 1);
    ::unsetenv("LESS");
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    std::vector<std::string> copies = args;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(name.c_str(), argv.data());
    ::_exit(127);
  }
  std::string seen;
  std::size_t answeredUpTo = 0;
  bool firstPage = false;
  auto deadline = start + std::chrono::seconds(10);
  while (!firstPage && std::chrono::steady_clock::now() < deadline) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[65536];
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
    AnswerQueries(master, seen, answeredUpTo);
    if (seen.find(kFirstPageMarker) != std::string::npos) {
      result.firstPageSeconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      firstPage = true;
    }
  }
  // The quit key goes again every 50 ms until the program ends, since a program may still
  // flush what was typed ahead while it sets up its terminal. The output is drained
  // meanwhile, so the program never blocks on a full terminal.
  int status = 0;
  rusage usage{};
  bool hungUp = false;
  for (int i = 0; i < 200; ++i) {
    pid_t done = ::wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (hungUp) {
      // The program has let go of its terminal and is ending: poll would report the hang-up
      // at once and the loop would run out before the program is gone.
      ::usleep(10'000);
      continue;
    }
    if (firstPage && i % 5 == 0) (void)!::write(master, &quitKey, 1);
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 10) > 0) {
      char buf[4096];
      if (::read(master, buf, sizeof buf) <= 0) hungUp = true;
    }
    if (i == 199) {
      ::kill(child, SIGKILL);
      ::wait4(child, &status, 0, &usage);
      result.error = "the program did not end on its quit key";
      firstPage = false;
    }
  }
  ::close(master);
  result.ok = firstPage;
  result.peakKilobytes = usage.ru_maxrss;
  return result;
}

void FirstPage(benchmark::State& state, const std::optional<fs::path>& program,
               std::vector<std::string> args, char quitKey) {
  if (!program) {
    state.SkipWithError("program not found");
    return;
  }
  SharedWorkspace();
  long peak = 0;
  for (auto _ : state) {
    RunResult r = RunOnce(*program, args, quitKey);
    if (!r.ok) {
      state.SkipWithError(r.error);
      return;
    }
    state.SetIterationTime(r.firstPageSeconds);
    peak = std::max(peak, r.peakKilobytes);
  }
  state.counters["peak_MB"] = static_cast<double>(peak) / 1024.0;
}

void BM_FirstPage_docpage(benchmark::State& state) {
  FirstPage(state, DocpageProgram(), {"LARGE.DOC"}, 'x');
}
// The same start on a document of one page: what start-up and the terminal cost alone.
void BM_FirstPage_docpage_onePage(benchmark::State& state) {
  FirstPage(state, DocpageProgram(), {"PAGE.DOC"}, 'x');
}
void BM_FirstPage_less(benchmark::State& state) {
  FirstPage(state, LessProgram(), {"LARGE.DOC"}, 'q');
}

BENCHMARK(BM_FirstPage_docpage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_FirstPage_docpage_onePage)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_FirstPage_less)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
