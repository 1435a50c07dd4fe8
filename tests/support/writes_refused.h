#pragma once
#include <sys/resource.h>

#include <csignal>

namespace temprix {

// While it lives, no file of this process grows past one byte: every write of a new file
// fails as on a full disk, whoever runs the test (root may write into any folder, so a
// folder's permissions cannot make a write fail). The limit and SIGXFSZ, which would
// otherwise end the process, are put back afterwards.
class WritesRefused {
 public:
  WritesRefused() {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old_;
    tiny.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~WritesRefused() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  WritesRefused(const WritesRefused&) = delete;
  WritesRefused& operator=(const WritesRefused&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = SIG_DFL;
};

}  // namespace temprix
