/*
 * Checks the signal mask a thread from StartWorkerThread begins with, and that the starting
 * thread's own mask is unchanged afterwards.
 */
#include "platform/worker_thread.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <array>

namespace temprix {
namespace {

// The signals whose handlers give the terminal back: none may reach a worker.
constexpr std::array kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH};

TEST(WorkerThread, StartsWithEveryEndSignalBlockedAndLeavesTheStarterAsItWas) {
  // A new thread inherits its starter's mask, so start from an empty one: signals seen blocked in
  // the worker were then blocked by StartWorkerThread.
  sigset_t none;
  sigemptyset(&none);
  sigset_t before;
  ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &none, &before), 0);

  sigset_t seen;
  sigemptyset(&seen);
  std::thread worker = StartWorkerThread([&seen] { pthread_sigmask(SIG_SETMASK, nullptr, &seen); });
  worker.join();

  sigset_t after;
  // Puts the test thread's earlier mask back and, in the same call, fetches the one
  // StartWorkerThread left.
  pthread_sigmask(SIG_SETMASK, &before, &after);
  for (int signal : kEndSignals) {
    EXPECT_EQ(sigismember(&seen, signal), 1) << "signal " << signal << " reaches the worker";
    EXPECT_EQ(sigismember(&after, signal), 0) << "signal " << signal << " stays blocked";
  }
}

}  // namespace
}  // namespace temprix
