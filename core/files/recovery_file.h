#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/test/answering_state.h"
#include "core/test/test_record.h"

namespace temprix {

// What a recovery file holds: the test as its test file would hold it, and what a test
// file leaves out but taking the test up again needs.
struct RecoveryRecord {
  TestRecord test;  // with keepCurrentGroup and revisitActive
  RevisitPosition revisit;
  std::string fileBaseName;  // the name the next save offers
  int testUnsaved = 0;
  int groupInMemory = 0;  // the word group read last, where the word file stands
  std::string changedAt;  // mm-dd-yyyy hh:mm of the last change
  std::string owner;      // the owner key's hash in hex; empty without a key
};

// The recovery file: the 42 lines of the test file, then the resumption lines, closed by
// a checksum of everything before it, so a file cut short or altered is told from a whole one.
std::string FormatRecoveryFile(const RecoveryRecord& record);
// Nothing for a file that is damaged, cut short or written by another version.
std::optional<RecoveryRecord> ParseRecoveryFile(std::string_view bytes);

// Whether taking the test up again brings back anything the taker would miss: a begun (or
// scored) test that was not saved since its last change.
bool HoldsUnsavedChanges(const RecoveryRecord& record);

// The owner key's hash in 16 hex digits, empty for no key: stable from run to run, so the
// same key finds its files again, and the key itself is never written down.
std::string OwnerHash(std::string_view ownerKey);

}  // namespace temprix
