#pragma once
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "core/files/recovery_slot.h"
#include "program/recovery_writer.h"

namespace temprix {

// What one run keeps of its recovery: its slot (none when the data folder takes no files)
// and the file as last written, so an unchanged test is not written again.
struct RecoveryState {
  bool claimed = false;
  // A run on a terminal writes on a thread of its own, so a key never waits for the disk;
  // otherwise (scripted runs) each write is done before the program goes on.
  bool inBackground = false;
  std::optional<RecoverySlot> slot;
  std::string owner;
  std::string lastWritten;  // without its time of change
  // Whether the last write of a test of this run was taken (or handed to the writer).
  bool written = false;
  // A server of many tests puts each write in place without flushing it to the disk: a
  // closed tab, a lost connection or a restarted server finds it all the same (the kernel
  // holds it), and a flush per change would keep every other taker waiting for the disk.
  bool unflushed = false;
  // Claimed before in this run: the leftovers of cut-off writes are gone already.
  bool claimedBefore = false;
  // Another instance holds a slot with a test of the same key (set by the claim).
  bool heldElsewhere = false;
  // Up while the writer has a state to write; an end signal waits for it (see the console).
  std::atomic<bool> writing{false};
  // After the slot, so it is gone (its last write done) before the slot's lock is let go.
  std::unique_ptr<RecoveryWriter> writer;
};

}  // namespace temprix
