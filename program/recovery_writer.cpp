#include "program/recovery_writer.h"

#include <utility>

#include "platform/dos_files.h"
#include "platform/worker_thread.h"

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
    if (!thread_.joinable()) thread_ = StartWorkerThread([this] { Run(); });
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
