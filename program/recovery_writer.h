#pragma once
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace temprix {

// Writes the recovery file on a thread of its own, so that a key never waits for a write
// and its flushes (tens of milliseconds on a busy disk). Only the newest state handed over
// is written: a state that is replaced before its turn is never written at all. Each write
// replaces the file whole, so whatever ends the program, the file holds one whole state.
class RecoveryWriter {
 public:
  // `busy` is up from a hand-over until every state handed over is written (or refused),
  // so that an end signal can wait for the last change to reach the file.
  RecoveryWriter(std::filesystem::path file, std::atomic<bool>& busy)
      : file_(std::move(file)), busy_(busy) {}
  // Writes what is still pending, then the thread ends.
  ~RecoveryWriter();
  RecoveryWriter(const RecoveryWriter&) = delete;
  RecoveryWriter& operator=(const RecoveryWriter&) = delete;

  // Hands over the bytes of the newest state; returns at once. The thread starts with the
  // first state handed over.
  void Hand(std::string bytes);
  // Blocks until every state handed over so far is written (or refused).
  void WaitIdle();
  // Drops what is pending, waits for a write under way, and ends the thread: after it,
  // nothing writes the file any more.
  void Stop();
  // Whether the newest write was refused (a full or read-only folder) and nothing newer is
  // pending: the caller hands the state over again at its next chance.
  bool Refused();

 private:
  void Run();

  const std::filesystem::path file_;
  std::atomic<bool>& busy_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> pending_;
  bool writing_ = false;
  bool refused_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything it uses exists
};

}  // namespace temprix
