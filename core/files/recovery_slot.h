#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/files/recovery_file.h"

namespace temprix {

// An exclusive lock on a lock file, held while the object lives. The kernel drops it when
// the process ends in any way, which is how an instance that is gone is told from one
// that still runs.
class SlotLock {
 public:
  // Nothing when the file cannot be made (a folder that cannot be written) or when another
  // instance holds it.
  static std::optional<SlotLock> Take(const std::filesystem::path& path);
  SlotLock(SlotLock&& other) noexcept;
  SlotLock& operator=(SlotLock&& other) noexcept;
  SlotLock(const SlotLock&) = delete;
  SlotLock& operator=(const SlotLock&) = delete;
  ~SlotLock();
  // Removes the lock file while it is still held, then lets go of it; so does the
  // destructor: a lock file that is not held means nothing and would only pile up.
  void RemoveAndRelease();
  const std::filesystem::path& Path() const { return path_; }

 private:
  SlotLock(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::filesystem::path path_;
};

// The recovery files of one running instance in the data folder: STEM.RCV holds the test,
// STEM.OLD one that was set aside, STEM.LCK is locked for as long as the instance runs.
class RecoverySlot {
 public:
  // The stem of slot n (1 first) for an owner key: TEMPRIX, TEMPRIX2, ... without a key,
  // R and 7 hex digits of the key's hash with one. Always a DOS base name of 8 or fewer.
  static std::string Stem(std::string_view ownerKey, int n);
  static constexpr int kMaxSlots = 99;
  static constexpr const char* kFileExtension = ".RCV";
  static constexpr const char* kBackupExtension = ".OLD";
  static constexpr const char* kLockExtension = ".LCK";

  // Takes a slot for this instance: the first one whose owner is gone and that holds this
  // key's unsaved test, else the first free one. On the way a damaged file is set aside and
  // one without unsaved changes removed; slots of running instances and of other keys are
  // left alone. Nothing when the folder takes no lock file (recovery is then off).
  // The temporary files of writes cut off under the slot's name are removed, which lists the
  // folder: a server that claims a key's slot for each change does it on the first claim.
  // heldByAnother, when given, tells whether a running instance holds a slot with a test of
  // this key (the same test open elsewhere).
  static std::optional<RecoverySlot> Claim(const std::filesystem::path& folder,
                                           std::string_view ownerKey,
                                           bool removeCutOffWrites = true,
                                           bool* heldByAnother = nullptr);

  // Removes the temporary files of cut-off writes of every slot in the folder that no
  // running instance holds, with one listing of the folder: a server whose takers share a
  // folder of thousands of files does it once, and its claims then skip the listing.
  static void RemoveCutOffWritesOfFreeSlots(const std::filesystem::path& folder);

  const std::filesystem::path& File() const { return file_; }
  const std::filesystem::path& LockFile() const { return lock_.Path(); }
  std::filesystem::path Backup() const;
  // The test the slot's former owner left, until it is taken up or set aside.
  const std::optional<RecoveryRecord>& LeftBehind() const { return leftBehind_; }
  void ForgetLeftBehind() { leftBehind_.reset(); }

  // Replaces the file whole; false when the folder refuses (full, read-only).
  bool Write(std::string_view bytes) noexcept;
  // The same without a flush to the disk: the file is still replaced whole (a rename), so a
  // process that ends at any point leaves the old file or the new one; only a power cut
  // can lose the last changes. The new bytes go into a spare file of the slot, which one
  // rename then swaps with the recovery file: no file is made or removed per write, which
  // in a folder of thousands of files (and on a disk that discards freed blocks) is what a
  // write would cost. False when the folder refuses.
  bool WriteUnflushed(std::string_view bytes) noexcept;
  // Renames the file to the backup name, replacing an older backup.
  void SetAside() noexcept;
  // The clean end: the file and the lock file go.
  void Remove() noexcept;

 private:
  // A name of the slot's holder that goes with it: the spare file holds an older test
  // that nobody is to take up. (Left by a process that ended, a claim removes it.)
  class SpareName {
   public:
    SpareName() = default;
    SpareName(SpareName&& other) noexcept : path_(std::exchange(other.path_, {})) {}
    SpareName& operator=(SpareName&& other) noexcept;
    SpareName(const SpareName&) = delete;
    SpareName& operator=(const SpareName&) = delete;
    ~SpareName() { Remove(); }
    void Remove() noexcept;
    const std::filesystem::path& Path() const { return path_; }
    void Set(std::filesystem::path path) {
      Remove();
      path_ = std::move(path);
    }
    void Forget() { path_.clear(); }

   private:
    std::filesystem::path path_;
  };

  RecoverySlot(std::filesystem::path folder, std::string stem, SlotLock lock)
      : file_(folder / (stem + kFileExtension)), lock_(std::move(lock)) {}
  std::filesystem::path file_;
  SlotLock lock_;
  SpareName spare_;  // after the lock: removed while it is still held
  std::optional<RecoveryRecord> leftBehind_;
};

}  // namespace temprix
