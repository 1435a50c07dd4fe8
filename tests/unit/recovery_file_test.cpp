// The recovery file's form and the slots of the data folder: what is written comes back
// whole, anything cut short or altered is refused, and each instance finds its own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/files/recovery_file.h"
#include "core/files/recovery_slot.h"
#include "core/files/test_file.h"
#include "platform/dos_files.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// A sample in the middle of the second pass over skipped groups 7, 12 and 30. The values agree
// with each other: of 3 groups the pass stands at index 2, and skippedGroups[2] is 12, which is
// also the current group, the group in memory and the last one revisited. The list is filled from
// index 1.
RecoveryRecord InThePass() {
  RecoveryRecord r;
  r.test.takerName = "Doe, Pat";
  r.test.testDate = "06-15-2026";
  r.test.currentGroup = 12;
  r.test.skippedCount = -50;
  r.test.selected[1][2] = 1;
  r.test.selected[12][3] = 1;
  r.test.selected[40][4] = 1;
  r.test.skippedGroups[1] = 7;
  r.test.skippedGroups[2] = 12;
  r.test.skippedGroups[3] = 30;
  r.test.keepCurrentGroup = 1;
  r.test.revisitActive = 1;
  r.revisit = {3, 2, 12};
  r.fileBaseName = "SMITH";
  r.testUnsaved = 1;
  r.groupInMemory = 12;
  r.changedAt = "06-15-2026 09:41";
  r.owner = OwnerHash("browser-1");
  return r;
}

TEST(RecoveryFile, WhatIsWrittenComesBackWithEveryField) {
  const RecoveryRecord r = InThePass();
  const std::string bytes = FormatRecoveryFile(r);
  // The test file's own 42 lines come first.
  EXPECT_EQ(bytes.substr(0, FormatTestFile(r.test).size()), FormatTestFile(r.test));
  std::optional<RecoveryRecord> back = ParseRecoveryFile(bytes);
  ASSERT_TRUE(back);
  // Comparing the formatted text covers everything a test file stores in one step.
  EXPECT_EQ(FormatTestFile(back->test), FormatTestFile(r.test));
  EXPECT_EQ(back->test.keepCurrentGroup, 1);
  EXPECT_EQ(back->test.revisitActive, 1);
  EXPECT_EQ(back->revisit.revisitCount, 3);
  EXPECT_EQ(back->revisit.revisitIndex, 2);
  EXPECT_EQ(back->revisit.lastRevisited, 12);
  EXPECT_EQ(back->fileBaseName, "SMITH");
  EXPECT_EQ(back->testUnsaved, 1);
  EXPECT_EQ(back->groupInMemory, 12);
  EXPECT_EQ(back->changedAt, "06-15-2026 09:41");
  EXPECT_EQ(back->owner, r.owner);
  // Writing the parsed record again must give the same bytes, which also catches a stored field
  // that the checks above do not name.
  EXPECT_EQ(FormatRecoveryFile(*back), bytes);
}

TEST(RecoveryFile, AFileCutShortOrAlteredIsRefused) {
  const std::string whole = FormatRecoveryFile(InThePass());
  // The longest cut tried keeps size - 3 bytes, so it loses the closing CR LF and one character of
  // the checksum. Cuts that touch only the closing CR LF are not tried.
  for (size_t n = 0; n + 2 < whole.size(); ++n) {
    EXPECT_FALSE(ParseRecoveryFile(whole.substr(0, n))) << "cut to " << n;
  }
  // Any byte of the content changed; the checksum line closes the file.
  const size_t checksumLine = whole.rfind("\r\n", whole.size() - 3) + 2;
  // The search above starts at size - 3 to step over the file's last CR LF and find the one before
  // it. The loop therefore covers each byte ahead of the checksum line.
  for (size_t i = 0; i < checksumLine; ++i) {
    std::string altered = whole;
    // Flipping the lowest bit always changes the byte, yet turns a digit into another digit, such
    // as 8 into 9. Many altered files thus remain well formed, and it takes the checksum to tell.
    altered[i] = static_cast<char>(altered[i] ^ 0x01);
    EXPECT_FALSE(ParseRecoveryFile(altered)) << "byte " << i;
  }
  EXPECT_FALSE(ParseRecoveryFile(whole + "1,2\r\n"));
  EXPECT_FALSE(ParseRecoveryFile(FormatTestFile(InThePass().test)));  // a plain test file
}

// Whole and checksummed, but holding what no program writes: the pass's position indexes the
// skipped-group list, so it is kept within it.
TEST(RecoveryFile, ResumptionFieldsOutOfTheirRangeAreRefused) {
  // Each case spoils one field of a valid record. The record is formatted after the change, so its
  // checksum is right and the refusal has to come from the range checks.
  const std::function<void(RecoveryRecord&)> cases[] = {
      [](RecoveryRecord& r) { r.revisit.revisitIndex = 42; },
      [](RecoveryRecord& r) { r.revisit.revisitIndex = -1; },
      [](RecoveryRecord& r) { r.revisit.revisitCount = 41; },
      [](RecoveryRecord& r) { r.testUnsaved = 2; },
      [](RecoveryRecord& r) { r.test.keepCurrentGroup = 0.5f; },
      [](RecoveryRecord& r) { r.test.revisitActive = 7; },
      [](RecoveryRecord& r) { r.groupInMemory = -3; },
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    RecoveryRecord r = InThePass();
    cases[i](r);
    EXPECT_FALSE(ParseRecoveryFile(FormatRecoveryFile(r))) << "case " << i;
  }
  // Index 41 is the highest accepted and 42 is refused above. The count is still 3 here, so the
  // index is held to the size of the list and not to the count.
  RecoveryRecord done = InThePass();
  done.revisit.revisitIndex = 41;  // past the end of a full list: the pass has run out
  EXPECT_TRUE(ParseRecoveryFile(FormatRecoveryFile(done)));
}

TEST(RecoveryFile, UnsavedChangesAreABegunOrScoredTestNotSavedSince) {
  // The unsaved flag alone is not enough: {1, 0, 0} has no group begun and nothing to lose.
  // Without the flag even a completed test, {0, 40, 1}, counts as saved.
  struct Case {
    int unsaved;
    float group, complete;
    bool holds;
  };
  const Case cases[] = {
      {1, 17, 0, true},  {1, 41, 0, true},  {1, 40, 1, true},
      {0, 17, 0, false}, {0, 40, 1, false}, {1, 0, 0, false},
  };
  for (const Case& c : cases) {
    RecoveryRecord r;
    r.testUnsaved = c.unsaved;
    r.test.currentGroup = c.group;
    r.test.testComplete = c.complete;
    EXPECT_EQ(HoldsUnsavedChanges(r), c.holds) << c.unsaved << " " << c.group << " " << c.complete;
  }
}

TEST(RecoverySlot, StemsAreDosBaseNames) {
  // A DOS base name has at most 8 characters. TEMPRIX has 7 and leaves room for one digit; for
  // slot 10 it is cut to TEMPRI, so that both digits fit.
  EXPECT_EQ(RecoverySlot::Stem("", 1), "TEMPRIX");
  EXPECT_EQ(RecoverySlot::Stem("", 2), "TEMPRIX2");
  EXPECT_EQ(RecoverySlot::Stem("", 9), "TEMPRIX9");
  EXPECT_EQ(RecoverySlot::Stem("", 10), "TEMPRI10");
  // A keyed stem is "R" and 7 characters of the key's hash, 8 in all. Slot 2 gives up the last of
  // them for its number.
  const std::string keyed = RecoverySlot::Stem("browser-1", 1);
  EXPECT_EQ(keyed, "R" + OwnerHash("browser-1").substr(0, 7));
  EXPECT_EQ(RecoverySlot::Stem("browser-1", 1), keyed);  // the same in every run
  EXPECT_NE(RecoverySlot::Stem("browser-2", 1), keyed);
  EXPECT_EQ(RecoverySlot::Stem("browser-1", 2), keyed.substr(0, 7) + "2");
  for (int n = 1; n <= RecoverySlot::kMaxSlots; ++n) {
    EXPECT_LE(RecoverySlot::Stem("", n).size(), 8u);
    EXPECT_LE(RecoverySlot::Stem("k", n).size(), 8u);
  }
}

TEST(RecoverySlot, ALockIsHeldUntilItsOwnerGoes) {
  TempDir dir;
  const fs::path path = dir.Path() / "TEMPRIX.LCK";
  std::optional<SlotLock> first = SlotLock::Take(path);
  ASSERT_TRUE(first);
  EXPECT_FALSE(SlotLock::Take(path));
  first.reset();
  EXPECT_FALSE(fs::exists(path)) << "a lock file goes with its lock";
  std::optional<SlotLock> second = SlotLock::Take(path);
  ASSERT_TRUE(second);
  second->RemoveAndRelease();
  EXPECT_FALSE(fs::exists(path));
}

// A record as an instance of this key leaves it: begun, unsaved.
std::string LeftBy(std::string_view key, const std::string& name) {
  RecoveryRecord r;
  r.test.takerName = name;
  // A group above 0 together with the unsaved flag is what makes HoldsUnsavedChanges true for this
  // record.
  r.test.currentGroup = 5;
  r.testUnsaved = 1;
  r.owner = OwnerHash(key);
  return FormatRecoveryFile(r);
}

TEST(RecoverySlot, EachKeyIsOfferedOnlyItsOwnTests) {
  TempDir dir;
  const fs::path folder = dir.Path();
  WriteFileAtomically(folder / "TEMPRIX.RCV", LeftBy("", "keyless"));
  const std::string keyed = RecoverySlot::Stem("browser-1", 1);
  WriteFileAtomically(folder / (keyed + ".RCV"), LeftBy("browser-1", "browser one"));

  // Two tests lie in the folder, but neither carries this key's hash, so the slot is claimed with
  // nothing to offer.
  std::optional<RecoverySlot> other = RecoverySlot::Claim(folder, "browser-2");
  ASSERT_TRUE(other);
  EXPECT_FALSE(other->LeftBehind());
  other.reset();

  std::optional<RecoverySlot> one = RecoverySlot::Claim(folder, "browser-1");
  ASSERT_TRUE(one && one->LeftBehind());
  EXPECT_EQ(one->LeftBehind()->test.takerName, "browser one");
  EXPECT_EQ(one->File(), folder / (keyed + ".RCV"));

  // The slot of browser-1 is still held at this point. The empty key has a stem of its own, so the
  // two claims do not get in each other's way.
  std::optional<RecoverySlot> none = RecoverySlot::Claim(folder, "");
  ASSERT_TRUE(none && none->LeftBehind());
  EXPECT_EQ(none->LeftBehind()->test.takerName, "keyless");
}

TEST(RecoverySlot, ANameSharedWithAnotherKeysSlotIsLeftAlone) {
  TempDir dir;
  const fs::path folder = dir.Path();
  // Another key's test under the name this key's first slot would have.
  const fs::path shared = folder / (RecoverySlot::Stem("mine", 1) + ".RCV");
  // Stems hold only part of a hash, so two keys can come to the same name. The owner stored in the
  // record tells them apart: the claim passes over slot 1, takes slot 2 and leaves the other
  // test's bytes as they were.
  const std::string theirs = LeftBy("theirs", "theirs");
  WriteFileAtomically(shared, theirs);
  std::optional<RecoverySlot> slot = RecoverySlot::Claim(folder, "mine");
  ASSERT_TRUE(slot);
  EXPECT_FALSE(slot->LeftBehind());
  EXPECT_EQ(slot->File(), folder / (RecoverySlot::Stem("mine", 2) + ".RCV"));
  EXPECT_EQ(ReadWholeFile(shared), theirs);
}

TEST(RecoverySlot, RunningInstancesKeepTheirSlotsAndTheCleanEndLeavesNothing) {
  TempDir dir;
  const fs::path folder = dir.Path();
  std::optional<RecoverySlot> first = RecoverySlot::Claim(folder, "");
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->Write(LeftBy("", "first")));
  // The first instance still holds the lock of slot 1, so its test is not offered as left behind
  // and the newcomer moves on to slot 2.
  std::optional<RecoverySlot> second = RecoverySlot::Claim(folder, "");
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->LeftBehind());
  EXPECT_EQ(second->File(), folder / "TEMPRIX2.RCV");

  // Destroying the slot without Remove() frees its lock but leaves the recovery file, and that is
  // what the third claim finds in slot 1.
  first.reset();  // gone without a clean end
  std::optional<RecoverySlot> third = RecoverySlot::Claim(folder, "");
  ASSERT_TRUE(third && third->LeftBehind());
  EXPECT_EQ(third->LeftBehind()->test.takerName, "first");

  third->Remove();
  second->Remove();
  // An empty folder shows that Remove() takes away the lock files as well as the recovery files.
  EXPECT_TRUE(fs::is_empty(folder));
}

// A kill between a write's temporary file and its rename leaves the temporary file; the
// next holder of the slot clears what is left under its name, and only that.
TEST(RecoverySlot, WritesCutOffByAKillAreClearedByTheSlotsNextHolder) {
  TempDir dir;
  const fs::path folder = dir.Path();
  std::optional<RecoverySlot> running = RecoverySlot::Claim(folder, "");
  ASSERT_TRUE(running);
  // The three names differ in whose they are: slot 2, which is free, slot 1, which is held, and a
  // test file that shares slot 2's stem but is no recovery file. Clearing by the stem alone would
  // delete the third one too.
  const fs::path ours = folder / "TEMPRIX2.RCV.k3Xq9Z.$$$";
  const fs::path theirs = folder / "TEMPRIX.RCV.a1B2c3.$$$";
  const fs::path unrelated = folder / "TEMPRIX2.TST.a1B2c3.$$$";
  for (const fs::path& p : {ours, theirs, unrelated}) WriteFileAtomically(p, "cut off");
  std::optional<RecoverySlot> next = RecoverySlot::Claim(folder, "");
  ASSERT_TRUE(next);
  EXPECT_EQ(next->File(), folder / "TEMPRIX2.RCV");
  EXPECT_FALSE(fs::exists(ours));
  EXPECT_TRUE(fs::exists(theirs));  // the first instance still runs
  EXPECT_TRUE(fs::exists(unrelated));
}

// One listing of a shared folder clears the cut-off writes of every slot nobody holds (a
// lock file gone or free), and leaves those of a running holder and other files alone.
TEST(RecoverySlot, CutOffWritesOfFreeSlotsAreClearedInOneListing) {
  TempDir dir;
  const fs::path folder = dir.Path();
  std::optional<RecoverySlot> running = RecoverySlot::Claim(folder, "");
  ASSERT_TRUE(running);
  WriteFileAtomically(folder / "TEMPRIX2.LCK", "");  // left by a holder killed, unlocked
  const fs::path held = folder / "TEMPRIX.RCV.a1B2c3.$$$";
  const fs::path freed = folder / "TEMPRIX2.RCV.k3Xq9Z.$$$";
  const fs::path lockless = folder / "TEMPRIX7.RCV.Zz9y8x.$$$";
  const fs::path unrelated = folder / "TEMPRIX2.TST.a1B2c3.$$$";
  const fs::path bare = folder / "TEMPRIX3.RCV.$$$";
  for (const fs::path& p : {held, freed, lockless, unrelated, bare}) {
    WriteFileAtomically(p, "cut off");
  }
  RecoverySlot::RemoveCutOffWritesOfFreeSlots(folder);
  EXPECT_TRUE(fs::exists(held));
  EXPECT_FALSE(fs::exists(freed));
  EXPECT_FALSE(fs::exists(lockless));
  EXPECT_TRUE(fs::exists(unrelated));
  EXPECT_TRUE(fs::exists(bare));
  EXPECT_FALSE(fs::exists(folder / "TEMPRIX7.LCK"));  // no lock file is made
}

// Written without a flush, each test is whole in the file at once; the spare file the
// writes swap with goes with the slot, and a holder killed with it leaves only what the
// next holder clears.
TEST(RecoverySlot, UnflushedWritesReplaceTheFileWholeAndLeaveOnlyIt) {
  TempDir dir;
  const fs::path folder = dir.Path();
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename());
    std::sort(out.begin(), out.end());
    return out;
  };
  {
    std::optional<RecoverySlot> slot = RecoverySlot::Claim(folder, "");
    ASSERT_TRUE(slot);
    for (const char* name : {"first", "a much longer second name", "third"}) {
      ASSERT_TRUE(slot->WriteUnflushed(LeftBy("", name)));
      EXPECT_EQ(ReadWholeFile(slot->File(), 1 << 16), LeftBy("", name)) << name;
    }
    EXPECT_LE(names().size(), 3u);  // the file, its lock and one spare
  }
  EXPECT_EQ(names(), std::vector<std::string>{"TEMPRIX.RCV"});
  std::optional<RecoverySlot> next = RecoverySlot::Claim(folder, "");
  ASSERT_TRUE(next && next->LeftBehind());
  EXPECT_EQ(next->LeftBehind()->test.takerName, "third");
}

TEST(RecoverySlot, AFolderThatTakesNoFilesHasNoSlot) {
  TempDir dir;
  // Claim does not create a missing folder. It reports failure by an empty optional and not by an
  // exception, so the caller has to check the result before using the slot.
  EXPECT_FALSE(RecoverySlot::Claim(dir.Path() / "missing", ""));
  WriteFileAtomically(dir.Path() / "plain", "a file, not a folder");
  EXPECT_FALSE(RecoverySlot::Claim(dir.Path() / "plain", ""));
}

}  // namespace
}  // namespace temprix
