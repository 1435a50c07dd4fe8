/*
 * Starts one program on a fresh pseudo-terminal with a message socket beside it, and later signals
 * and reaps it. The constructor prepares the terminal, the socket pair and the spawn attributes
 * before spawning, because the child's file actions name the slave device and the child's socket
 * end. Signal, Reap and the destructor share pid_ and reaped_: once the process is reaped, its
 * number is no longer used.
 */
#include "web/temprix_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/spawn_setup.h"
#include "web/session_setup.h"

namespace temprix::web {

namespace {

[[noreturn]] void Fail(const std::string& what, int err) {
  throw std::runtime_error(what + ": " + std::strerror(err));
}

}  // namespace

TemprixProcess::TemprixProcess(const Setup& setup) {
  // O_NOCTTY keeps the terminal from becoming the server's own, and O_NONBLOCK lets the event loop
  // read and write it without stalling.
  master_ = UniqueFd(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
  if (!master_.Valid()) Fail("cannot open a pseudo-terminal", errno);
  if (::grantpt(master_.Get()) != 0 || ::unlockpt(master_.Get()) != 0) {
    Fail("cannot unlock the pseudo-terminal", errno);
  }
  char slaveName[128];
  if (::ptsname_r(master_.Get(), slaveName, sizeof slaveName) != 0) {
    Fail("cannot name the pseudo-terminal", errno);
  }
  // The original screen, exactly: TEMPRIX never sees another size in a browser.
  struct winsize size {};
  size.ws_row = 25;
  size.ws_col = 80;
  size.ws_xpixel = static_cast<unsigned short>(setup.pixelWidth);
  size.ws_ypixel = static_cast<unsigned short>(setup.pixelHeight);
  ::ioctl(master_.Get(), TIOCSWINSZ, &size);

  // Whole messages, one per cue, and never a wait for the server on TEMPRIX's side.
  int pair[2];
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pair) != 0) {
    Fail("cannot make the sound channel", errno);
  }
  sound_ = UniqueFd(pair[0]);
  // Closed in the server when the constructor returns, so that sound_ can report the end once the
  // child's copies are gone.
  UniqueFd childEnd(pair[1]);

  SpawnSetup spawn;
  sigset_t defaults;
  sigemptyset(&defaults);
  for (int sig : {SIGINT, SIGQUIT, SIGPIPE, SIGTERM, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU, SIGCHLD,
                  SIGWINCH, SIGUSR1, SIGUSR2}) {
    sigaddset(&defaults, sig);
  }
  // A blocked mask survives exec, so without this the child would inherit the stop signals main
  // blocked, and SIGHUP would not reach it.
  sigset_t noneBlocked;
  sigemptyset(&noneBlocked);
  posix_spawnattr_setsigdefault(&spawn.attr, &defaults);
  posix_spawnattr_setsigmask(&spawn.attr, &noneBlocked);
  // A session of its own: opening the pty's slave side then makes it the controlling
  // terminal, as a terminal emulator's shell has it.
  posix_spawnattr_setflags(&spawn.attr,
                           POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  posix_spawn_file_actions_addchdir_np(&spawn.actions, setup.folder.c_str());
  posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, slaveName, O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&spawn.actions, STDIN_FILENO, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&spawn.actions, STDIN_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&spawn.actions, childEnd.Get(), kSoundDescriptor);
  posix_spawn_file_actions_addclosefrom_np(&spawn.actions, kSoundDescriptor + 1);

  std::string program = setup.program.string();
  std::vector<char*> argv{program.data(), nullptr};
  std::vector<std::string> env = setup.environment;
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  int err =
      ::posix_spawn(&pid_, program.c_str(), &spawn.actions, &spawn.attr, argv.data(), envp.data());
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (err != 0) {
    pid_ = -1;
    Fail("cannot start " + program, err);
  }
}

TemprixProcess::~TemprixProcess() {
  if (pid_ <= 0 || reaped_) return;
  Signal(SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
}

void TemprixProcess::Signal(int signal) const {
  // Without this guard a pid_ of -1 would make the second kill address every process the server
  // may signal, and a reaped number may already belong to another process.
  if (pid_ <= 0 || reaped_) return;
  // The session's group first (DOCPAGE with it); the process itself in case it left it.
  ::kill(-pid_, signal);
  ::kill(pid_, signal);
}

bool TemprixProcess::Reap() {
  if (reaped_ || pid_ <= 0) return true;
  int status = 0;
  pid_t got = ::waitpid(pid_, &status, WNOHANG);
  // ECHILD means there is no child left to wait for, so it counts as reaped; a result of 0 means
  // the process still runs.
  if (got == pid_ || (got < 0 && errno == ECHILD)) reaped_ = true;
  return reaped_;
}

}  // namespace temprix::web
