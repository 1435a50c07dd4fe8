#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

struct Program;

// A test in progress survives a closed window, a lost connection and a crash: every change
// is written through to the instance's recovery file in the data folder, and the next start
// offers to take up a test whose instance is gone. No screen here: every front end asks the
// question its own way and then calls RestoreRecovery or DeclineRecovery.

// Takes this instance's slot in the data folder, once per run. The owner key names whose
// tests are offered (the environment's TEMPRIX_OWNER when none is given).
void ClaimRecovery(Program& p);
void ClaimRecovery(Program& p, std::string_view ownerKey);

// What the question at start shows about the test left behind.
struct RecoveryOffer {
  std::string takerName;
  std::string group;      // "Group 17 Of 40", or "Complete"
  std::string changedAt;  // mm-dd-yyyy hh:mm
};
std::optional<RecoveryOffer> PendingRecovery(const Program& p);

// Y: the test comes back as it was left, unsaved, with the file name of its next save.
void RestoreRecovery(Program& p);
// N: the file is set aside under the backup name, so a wrong key can be undone by hand.
void DeclineRecovery(Program& p);

// Whether the group in memory is on screen (or will be again without reading another): a
// start after a crash then shows it again rather than the one after it.
enum class GroupView { Elsewhere, OnScreen };
// Writes the test through to the recovery file if it changed since the last write. Called
// once the screen shows the change, so the write adds nothing to the time a key takes to show.
void KeepRecoveryPoint(Program& p, GroupView view = GroupView::Elsewhere);

// Blocks until the test as last kept is in the file (or the folder refused it). Writes in
// the background only happen in a run on a terminal; tests and benchmarks that switch them
// on wait here before they read the file.
void WaitForRecoveryWrites(Program& p);

// Whether the recovery file holds this run's test as last kept: its last write was taken
// (waited for, when it was under way).
bool RecoveryFileKept(Program& p);

// The clean end by Exit: the writer is stopped first, then the recovery file goes.
void EndRecovery(Program& p);

}  // namespace temprix
