#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace temprix::web {

// One TEMPRIX in a pseudo-terminal of 80x25, started with an argument vector and never
// through a shell, as the leader of a session of its own (so that the pty is its terminal
// and a signal reaches it together with DOCPAGE or SETUP, which it starts). The server keeps
// the pty's master side and its end of the sound channel. The process is always reaped:
// one still running when this object goes is killed and waited for.
class TemprixProcess {
 public:
  struct Setup {
    std::filesystem::path program;
    std::filesystem::path folder;  // the current directory: the program directory
    std::vector<std::string> environment;
    // The page's screen in pixels, when it said: TEMPRIX sizes the title logo by it.
    int pixelWidth = 0;
    int pixelHeight = 0;
  };
  // Throws std::runtime_error when the pty or the process cannot be had.
  explicit TemprixProcess(const Setup& setup);
  TemprixProcess(const TemprixProcess&) = delete;
  TemprixProcess& operator=(const TemprixProcess&) = delete;
  ~TemprixProcess();

  int Terminal() const { return master_.Get(); }
  int SoundChannel() const { return sound_.Get(); }
  pid_t Pid() const { return pid_; }

  // The signal to every process of its session's group.
  void Signal(int signal) const;
  // Reaps the process if it has ended, without waiting; true once it is reaped.
  bool Reap();

 private:
  UniqueFd master_;
  UniqueFd sound_;
  pid_t pid_ = -1;
  bool reaped_ = false;
};

}  // namespace temprix::web
