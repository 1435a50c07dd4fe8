#pragma once
#include <pthread.h>
#include <signal.h>

#include <thread>
#include <utility>

namespace temprix {

// Starts a worker thread with every signal blocked. The signal handlers give the terminal
// back, so they must run on the thread that draws, never on a worker in the middle of its
// work; a thread takes the signal mask of the thread that starts it, so the mask is blocked
// around the start and given back afterwards, also when the start fails.
template <typename Work>
std::thread StartWorkerThread(Work&& work) {
  struct MaskBack {
    sigset_t previous;
    ~MaskBack() { ::pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
  };
  sigset_t all;
  ::sigfillset(&all);
  MaskBack back{};
  ::pthread_sigmask(SIG_SETMASK, &all, &back.previous);
  return std::thread(std::forward<Work>(work));
}

}  // namespace temprix
