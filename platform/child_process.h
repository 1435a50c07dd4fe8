#pragma once
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace temprix {

// A file descriptor closed when it goes out of scope.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  int Release();
  // Closes now and reports what close() said (a delayed write error shows here).
  int Close();

 private:
  int fd_ = -1;
};

// A program started with an argument vector, never through a shell. The parent waits
// for it; a child not waited for (the parent is unwinding from an error) is killed and
// reaped in the destructor, so no zombie is left behind.
class ChildProcess {
 public:
  // Where the child's standard streams come from; -1 leaves a stream as it is.
  struct Streams {
    int in = -1;
    int out = -1;
    int err = -1;
  };
  // args[0] is the program's own name as it sees it. The child gets default signal
  // handling and no inherited descriptors beyond 0, 1 and 2. Throws HostError when the
  // program cannot be started.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               Streams streams);
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
               int stdoutFd = -1)
      : ChildProcess(program, args, Streams{-1, stdoutFd, -1}) {}
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // Waits for the end; returns the exit status, or 128 + the signal that ended it.
  int Wait();
  // The running child's process id, or -1 once it has been waited for.
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// While it lives, Ctrl-C and Ctrl-\ at the terminal stop only the child program, not the
// one that waits for it (the dispositions are put back afterwards).
class InterruptsHeldOff {
 public:
  InterruptsHeldOff();
  InterruptsHeldOff(const InterruptsHeldOff&) = delete;
  InterruptsHeldOff& operator=(const InterruptsHeldOff&) = delete;
  ~InterruptsHeldOff();

 private:
  struct sigaction oldInt_ {};
  struct sigaction oldQuit_ {};
};

}  // namespace temprix
