#include "program/recovery.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/files/file_names.h"
#include "core/files/recovery_file.h"
#include "core/files/word_file.h"
#include "core/scoring/score_summary.h"
#include "core/test/test_marks.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "program/program.h"
#include "program/word_file_steps.h"

namespace temprix {

namespace {

constexpr const char* kOwnerVariable = "TEMPRIX_OWNER";

RecoveryRecord Snapshot(const Program& p, GroupView view) {
  RecoveryRecord r;
  r.test = p.test;
  r.revisit = p.answering.revisit;
  r.fileBaseName = p.fileBaseName;
  r.testUnsaved = p.testUnsaved;
  r.groupInMemory = GroupNumberOf(p.group);
  r.owner = p.recovery.owner;
  // Left now, the taker would come back to the group on screen, as after leaving it for the
  // menu; and a test in progress with its last group in memory has no next one to read.
  const bool nothingAfter = r.test.testComplete != 1 && r.groupInMemory >= kGroups;
  if (view == GroupView::OnScreen || nothingAfter) r.test.keepCurrentGroup = 1;
  return r;
}

std::string ChangedAt(const Program& p) {
  return p.host.Time().Date() + " " + p.host.Time().Time().substr(0, 5);
}

bool OfferPending(const Program& p) {
  return p.recovery.slot && p.recovery.slot->LeftBehind();
}

}  // namespace

void ClaimRecovery(Program& p) {
  ClaimRecovery(p, p.host.Files().Environment(kOwnerVariable).value_or(""));
}

void ClaimRecovery(Program& p, std::string_view ownerKey) {
  RecoveryState& rs = p.recovery;
  if (rs.claimed) return;
  rs.claimed = true;
  std::filesystem::path folder;
  try {
    folder = p.host.Files().ToHost(p.config.dataPath);
  } catch (const HostError&) {
    return;  // a data folder on no drive: no recovery, as with a folder that takes no files
  }
  std::error_code ec;
  if (std::filesystem::path absolute = std::filesystem::absolute(folder, ec); !ec) {
    folder = absolute;
  }
  rs.heldElsewhere = false;
  rs.slot = RecoverySlot::Claim(folder, ownerKey, !rs.claimedBefore, &rs.heldElsewhere);
  rs.claimedBefore = true;
  if (rs.slot) p.host.Display().RemoveOnEnd(rs.slot->LockFile().string());
  rs.owner = OwnerHash(ownerKey);
  rs.lastWritten = FormatRecoveryFile(Snapshot(p, GroupView::Elsewhere));
}

std::optional<RecoveryOffer> PendingRecovery(const Program& p) {
  if (!OfferPending(p)) return std::nullopt;
  const RecoveryRecord& r = *p.recovery.slot->LeftBehind();
  RecoveryOffer offer;
  offer.takerName = r.test.takerName;
  if (r.test.testComplete == 1) {
    offer.group = "Complete";
  } else {
    int group = std::clamp(WholeNumber(r.test.currentGroup, 1), 1, kGroups);
    offer.group = "Group " + std::to_string(group) + " Of 40";
  }
  offer.changedAt = r.changedAt;
  return offer;
}

void RestoreRecovery(Program& p) {
  if (!OfferPending(p)) return;
  RecoverySlot& slot = *p.recovery.slot;
  RecoveryRecord r = *slot.LeftBehind();
  slot.ForgetLeftBehind();
  p.test = r.test;
  p.answering.revisit = r.revisit;
  p.fileBaseName = r.fileBaseName;
  p.testFilePath = r.fileBaseName.empty() ? std::string()
                                          : p.config.dataPath + r.fileBaseName + kTestFileExtension;
  p.testUnsaved = 1;
  // The word file stands where it stood: the word-group screen goes on from the same group.
  RewindWordFile(p);
  if (p.test.testComplete == 1) {
    ComputeScores(p.test, p.scores);
  } else if (r.groupInMemory >= 1 && r.groupInMemory <= kGroups) {
    if (!ReadUpToGroup(p, r.groupInMemory)) {
      // A word file that changed since: start it afresh rather than read past its end.
      RewindWordFile(p);
      p.test.keepCurrentGroup = 0;
    }
    p.test.currentGroup = r.test.currentGroup;
  }
  p.recovery.lastWritten = FormatRecoveryFile(Snapshot(p, GroupView::Elsewhere));
}

void DeclineRecovery(Program& p) {
  if (!OfferPending(p)) return;
  WaitForRecoveryWrites(p);  // nothing may write the file while it is moved aside
  p.recovery.slot->SetAside();
  p.recovery.slot->ForgetLeftBehind();
}

void KeepRecoveryPoint(Program& p, GroupView view) {
  RecoveryState& rs = p.recovery;
  // Until the question at start is answered, the file holds the test it asks about.
  if (!rs.slot || OfferPending(p)) return;
  // Keys already typed change the test again at once: the point is kept once they are
  // taken, so that a burst of keys is not held up by a write (and its flush) for each.
  if (!p.host.Keys().Empty()) return;
  RecoveryRecord r = Snapshot(p, view);
  std::string unchanged = FormatRecoveryFile(r);
  // A write the folder refused is tried again, as a synchronous one would be.
  const bool refused = rs.writer && rs.writer->Refused();
  if (unchanged == rs.lastWritten && !refused) return;
  p.host.Present();
  r.changedAt = ChangedAt(p);
  if (!rs.inBackground) {
    rs.written = rs.unflushed ? rs.slot->WriteUnflushed(FormatRecoveryFile(r))
                              : rs.slot->Write(FormatRecoveryFile(r));
    if (rs.written) rs.lastWritten = std::move(unchanged);
    return;
  }
  if (!rs.writer) rs.writer = std::make_unique<RecoveryWriter>(rs.slot->File(), rs.writing);
  rs.writer->Hand(FormatRecoveryFile(r));
  rs.written = true;
  rs.lastWritten = std::move(unchanged);
}

bool RecoveryFileKept(Program& p) {
  WaitForRecoveryWrites(p);
  const RecoveryState& rs = p.recovery;
  if (!rs.slot || OfferPending(p) || !rs.written) return false;
  return !(rs.writer && rs.writer->Refused());
}

void WaitForRecoveryWrites(Program& p) {
  if (p.recovery.writer) p.recovery.writer->WaitIdle();
}

void EndRecovery(Program& p) {
  if (!p.recovery.slot) return;
  // The writer first: a write still under way would bring the file back after its removal.
  if (p.recovery.writer) p.recovery.writer->Stop();
  p.recovery.writer.reset();
  p.recovery.slot->Remove();
  p.recovery.slot.reset();
}

}  // namespace temprix
