#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "core/files/recovery_slot.h"
#include "platform/replacement_file.h"

namespace temprix::web {

// The recovery writes of many takers' changes, flushed to the disk together before their
// answers are sent: one flush of the file system for the new files, their renames, and one
// flush for the renames, in place of two flushes for each change. Each slot stays locked
// until its file is in place, so no TEMPRIX of another tab reads the file before.
class RecoveryFlush {
 public:
  RecoveryFlush() = default;
  RecoveryFlush(const RecoveryFlush&) = delete;
  RecoveryFlush& operator=(const RecoveryFlush&) = delete;
  ~RecoveryFlush() { Flush(); }

  void Add(RecoverySlot slot, std::unique_ptr<ReplacementFile> file);
  bool Pending() const { return !staged_.empty(); }
  // Puts every staged file in place; a rename that fails leaves the older file.
  void Flush();

 private:
  std::vector<std::pair<RecoverySlot, std::unique_ptr<ReplacementFile>>> staged_;
};

}  // namespace temprix::web
