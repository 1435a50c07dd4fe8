#include "platform/command_interpreter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/builtin_commands.h"
#include "platform/child_process.h"
#include "platform/dos_names.h"
#include "platform/host_error.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

// Hands the display to whatever writes to the terminal now and takes it back afterwards,
// on every path out.
class ConsoleLent {
 public:
  explicit ConsoleLent(Console& console) : console_(console) { console_.Release(); }
  ConsoleLent(const ConsoleLent&) = delete;
  ConsoleLent& operator=(const ConsoleLent&) = delete;
  // The normal way back, where a failure to reclaim may be reported.
  void GiveBack() {
    returned_ = true;
    console_.Reclaim();
  }
  ~ConsoleLent() {
    if (returned_) return;
    try {
      console_.Reclaim();
    } catch (...) {
      // Already unwinding from another failure; that one is the one to report.
    }
  }

 private:
  Console& console_;
  bool returned_ = false;
};

// Where standard output goes: not redirected (an invalid descriptor), the null device, or
// a file named the DOS way, created (or appended to) before the command runs.
UniqueFd OpenOutput(const DosFiles& files, const std::optional<OutputRedirection>& output) {
  if (!output) return UniqueFd();
  fs::path path =
      IsNullDevice(output->target) ? fs::path("/dev/null") : files.ToHost(output->target);
  if (IsNullDevice(output->target)) {
    UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (!fd.Valid()) throw HostError("cannot open " + path.string() + ": " + std::strerror(errno));
    return fd;
  }
  // Never through a link planted under the name, and never waiting on a FIFO: what the
  // output lands in is a regular file of that name, or the command fails.
  int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
              (output->append ? O_APPEND : O_TRUNC);
  UniqueFd fd(::open(path.c_str(), flags, 0666));
  if (!fd.Valid()) throw HostError("cannot create " + path.string() + ": " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw HostError("cannot create " + path.string() + ": not a regular file");
  }
  ::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Returns false when the bytes could not all be written.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

size_t FolderPartLength(std::string_view name) {
  size_t sep = name.find_last_of("\\/");
  if (sep != std::string_view::npos) return sep + 1;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
    return 2;
  return 0;
}

std::vector<std::string> ProgramCandidates(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) return {name, name.substr(0, dot)};
  return {name + ".COM", name + ".EXE", name + ".BAT", name};
}

}  // namespace

int CommandInterpreter::Run(std::string_view commandLine) {
  CommandLine command = ParseCommandLine(commandLine);
  if (command.word.empty()) {
    // "> FILE" alone makes an empty file, as it did on DOS.
    UniqueFd output = OpenOutput(files_, command.output);
    if (output.Close() != 0) throw HostError("cannot write " + command.output->target);
    return 0;
  }
  if (BuiltinCommands::Knows(command.word) ||
      BuiltinCommands::SplitGluedWord(command.word, command.args)) {
    return RunBuiltin(command);
  }
  return RunProgram(command);
}

int CommandInterpreter::RunBuiltin(const CommandLine& command) {
  UniqueFd output = OpenOutput(files_, command.output);
  std::string text;
  int status = BuiltinCommands(files_).Run(command.word, command.args, text);
  if (command.output) {
    // A listing cut short must not pass for a whole one.
    if (!WriteAll(output.Get(), text) || output.Close() != 0) {
      throw HostError("cannot write " + command.output->target + ": " + std::strerror(errno));
    }
  } else if (!text.empty()) {
    // The text goes to the terminal as it would have gone to the DOS screen; the console
    // redraws everything afterwards.
    ConsoleLent lent(console_);
    WriteAll(STDOUT_FILENO, text);
    lent.GiveBack();
  }
  return status;
}

std::vector<std::string> CommandInterpreter::RefusedFromEnvironment(std::string_view value) {
  std::vector<std::string> names;
  while (!value.empty()) {
    size_t comma = value.find(',');
    std::string_view name = value.substr(0, comma);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (!name.empty()) names.emplace_back(name);
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return names;
}

bool CommandInterpreter::IsRefused(std::string_view name) const {
  std::string_view file = name.substr(FolderPartLength(name));
  std::string_view base = file.substr(0, file.find('.'));
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (const std::string& refused : refused_) {
    if (refused.size() != base.size()) continue;
    if (std::equal(base.begin(), base.end(), refused.begin(),
                   [&](char a, char b) { return upper(a) == upper(b); })) {
      return true;
    }
  }
  return false;
}

std::optional<std::string> CommandInterpreter::InstalledNameOf(const std::string& fileName) const {
  std::string_view base = std::string_view(fileName).substr(0, fileName.find('.'));
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (const InstalledName& n : installedNames_) {
    if (n.baseName.size() == base.size() &&
        std::equal(base.begin(), base.end(), n.baseName.begin(),
                   [&](char a, char b) { return upper(a) == upper(b); })) {
      return n.hostName;
    }
  }
  return std::nullopt;
}

int CommandInterpreter::RunProgram(const CommandLine& command) {
  if (IsRefused(command.word)) throw HostError("not run here: " + command.word);
  fs::path program = FindProgram(command.word);
  UniqueFd output = OpenOutput(files_, command.output);
  std::vector<std::string> argv;
  argv.reserve(command.args.size() + 1);
  argv.push_back(program.string());
  argv.insert(argv.end(), command.args.begin(), command.args.end());

  // What this process buffered for standard output comes before the program's own output.
  std::fflush(stdout);
  InterruptsHeldOff interrupts;
  ConsoleLent lent(console_);
  int status = 0;
  {
    ChildProcess child(program, argv, output.Get());
    console_.LentTo(child.Pid());
    status = child.Wait();
    console_.LentTo(0);
  }
  lent.GiveBack();
  return status;
}

fs::path CommandInterpreter::FindProgram(std::string_view name) const {
  if (name.empty() || HasWildcards(name)) {
    throw HostError("Bad command or file name: " + std::string(name));
  }
  size_t cut = FolderPartLength(name);
  std::string fileName(name.substr(cut));
  if (fileName.empty()) throw HostError("Bad command or file name: " + std::string(name));

  // Each folder with the names tried in it.
  std::vector<std::pair<fs::path, std::vector<std::string>>> places;
  if (cut > 0) {
    places.emplace_back(files_.ToHost(name.substr(0, cut)), ProgramCandidates(fileName));
  } else {
    places.emplace_back(".", ProgramCandidates(fileName));
    if (std::optional<std::string> installed = InstalledNameOf(fileName)) {
      places.emplace_back(installedFolder_, std::vector<std::string>{*installed});
    }
    std::string path = files_.Environment("PATH").value_or("");
    for (size_t start = 0; start <= path.size();) {
      size_t colon = path.find(':', start);
      std::string entry = path.substr(start, colon == std::string::npos ? colon : colon - start);
      if (!entry.empty()) places.emplace_back(entry, ProgramCandidates(fileName));
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }

  std::optional<fs::path> notExecutable;
  for (const auto& [folder, candidates] : places) {
    for (const std::string& candidate : candidates) {
      fs::path p = DosFiles::FindIgnoringCase(folder, candidate);
      std::error_code ec;
      if (!fs::is_regular_file(p, ec)) continue;
      if (::access(p.c_str(), X_OK) == 0) return fs::absolute(p, ec).lexically_normal();
      if (!notExecutable) notExecutable = p;
    }
  }
  if (notExecutable) throw HostError("not an executable program: " + notExecutable->string());
  throw HostError("Bad command or file name: " + std::string(name));
}

}  // namespace temprix
