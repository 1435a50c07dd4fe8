#pragma once
#include <optional>
#include <string>

#include "testfiles/recovery_slot.h"

namespace temprix {

// What one run keeps of its recovery: its slot (none when the data folder takes no files)
// and the file as last written, so an unchanged test is not written again.
struct RecoveryState {
  bool claimed = false;
  std::optional<RecoverySlot> slot;
  std::string owner;
  std::string lastWritten;  // without its time of change
};

}  // namespace temprix
