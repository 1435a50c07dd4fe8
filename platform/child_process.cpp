/*
 * Starts a program with posix_spawn, waits for it and turns the way it ended into one number. The
 * state is in pid_: positive while a child still has to be collected, -1 once Wait has done so,
 * which keeps the destructor from signalling an id the system may have reused. Failures to start
 * or to wait come out as HostError.
 */
#include "platform/child_process.h"

#include <utility>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/host_error.h"
#include "platform/spawn_setup.h"

extern char** environ;

namespace temprix {

namespace {

[[noreturn]] void SpawnFailed(const std::filesystem::path& program, int err) {
  throw HostError("cannot start " + program.string() + ": " + std::strerror(err));
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  Close();
}

int UniqueFd::Release() {
  int fd = fd_;
  fd_ = -1;
  return fd;
}

int UniqueFd::Close() {
  if (fd_ < 0) return 0;
  // Release empties fd_ before the close, so a failed close is not tried again on a number that
  // may already belong to another file.
  int result = ::close(Release());
  return result;
}

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args, Streams streams) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  SpawnSetup setup;
  // The waiting parent may ignore SIGINT and SIGQUIT (and a terminal program often
  // ignores SIGPIPE or blocks signals); the child starts with the defaults.
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig :
       {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD, SIGWINCH}) {
    sigaddset(&defaults, sig);
  }
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  posix_spawnattr_setsigdefault(&setup.attr, &defaults);
  posix_spawnattr_setsigmask(&setup.attr, &noneBlocked);
  // Without these flags posix_spawn would ignore both signal sets.
  posix_spawnattr_setflags(&setup.attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  for (auto [from, to] :
       {std::pair{streams.in, STDIN_FILENO}, std::pair{streams.out, STDOUT_FILENO},
        std::pair{streams.err, STDERR_FILENO}}) {
    // The copies happen in the order in, out, err: with out 5 and err 1, both streams end up on 5.
    if (from >= 0 && from != to) posix_spawn_file_actions_adddup2(&setup.actions, from, to);
  }
  // Must follow the copies, since it closes their sources.
  posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3);

  pid_t pid = -1;
  int err = posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attr, argv.data(), environ);
  // posix_spawn returns its error number, so errno is not consulted.
  if (err != 0) SpawnFailed(program, err);
  pid_ = pid;
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

int ChildProcess::Wait() {
  if (pid_ <= 0) throw HostError("no child program to wait for");
  int status = 0;
  pid_t got;
  while ((got = ::waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
  }
  int err = errno;
  // Cleared before the throw below, so the destructor does not wait again.
  pid_ = -1;
  if (got < 0) throw HostError(std::string("cannot wait for child program: ") + std::strerror(err));
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Signal 9 gives 137, the same as a program that exits with 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 255;
}

InterruptsHeldOff::InterruptsHeldOff() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInt_);
  ::sigaction(SIGQUIT, &ignore, &oldQuit_);
}

InterruptsHeldOff::~InterruptsHeldOff() {
  ::sigaction(SIGINT, &oldInt_, nullptr);
  ::sigaction(SIGQUIT, &oldQuit_, nullptr);
}

}  // namespace temprix
