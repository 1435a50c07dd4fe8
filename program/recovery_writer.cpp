#include "program/recovery_writer.h"

#include <signal.h>

#include <utility>

#include "platform/dos_files.h"

namespace temprix {

RecoveryWriter::~RecoveryWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;  // the thread still writes what is pending, then ends
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  busy_.store(false);
}

void RecoveryWriter::Hand(std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    pending_ = std::move(bytes);
    busy_.store(true);
    if (!thread_.joinable()) {
      // The signal handlers give the terminal back and must run on the thread that drew
      // it: the writer starts with every signal blocked (it inherits the mask).
      sigset_t all, previous;
      sigfillset(&all);
      pthread_sigmask(SIG_SETMASK, &all, &previous);
      thread_ = std::thread([this] { Run(); });
      pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
  }
  changed_.notify_all();
}

void RecoveryWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

void RecoveryWriter::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.reset();
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
  busy_.store(false);
}

bool RecoveryWriter::Refused() {
  std::lock_guard lock(mutex_);
  return refused_ && !pending_ && !writing_;
}

void RecoveryWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping with nothing left to write
    std::string bytes = std::move(*pending_);
    pending_.reset();
    writing_ = true;
    lock.unlock();
    bool written = true;
    try {
      WriteFileAtomically(file_, bytes);
    } catch (...) {
      // A folder that is full or read-only: the test goes on as if there were no recovery.
      written = false;
    }
    lock.lock();
    writing_ = false;
    refused_ = !written;
    if (!pending_) busy_.store(false);
    changed_.notify_all();
  }
}

}  // namespace temprix
