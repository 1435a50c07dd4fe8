#include "core/files/recovery_slot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/child_process.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/replacement_file.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

// Far above any file we write (about 1.5 KB); a larger one is not ours.
constexpr size_t kLargestRecoveryFile = 64 * 1024;

std::optional<std::string> ReadLeftFile(const fs::path& path) {
  try {
    return ReadWholeFile(path, kLargestRecoveryFile);
  } catch (const HostError&) {
    return std::nullopt;
  }
}

bool Exists(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A write cut off by a kill leaves its temporary file, named after the recovery file with a
// random part and ".$$$" after it. Only the slot's holder writes under its name, so once the
// slot is held whatever is left under that name is nobody's.
void RemoveCutOffWrites(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".";
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(file.parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() > prefix.size() + 4 && name.starts_with(prefix) && name.ends_with(".$$$")) {
      std::error_code ignored;
      fs::remove(e.path(), ignored);
    }
  }
}

}  // namespace

std::optional<SlotLock> SlotLock::Take(const fs::path& path) {
  // A lock file that was removed and made again between our open and our lock is another
  // file than the one its name now names: try again with the new one.
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return std::nullopt;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      return std::nullopt;
    }
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
      return SlotLock(fd, path);
    }
    ::close(fd);
  }
  return std::nullopt;
}

SlotLock::SlotLock(SlotLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

SlotLock& SlotLock::operator=(SlotLock&& other) noexcept {
  if (this != &other) {
    RemoveAndRelease();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

SlotLock::~SlotLock() {
  RemoveAndRelease();
}

void SlotLock::RemoveAndRelease() {
  if (fd_ < 0) return;
  ::unlink(path_.c_str());
  ::close(std::exchange(fd_, -1));
}

std::string RecoverySlot::Stem(std::string_view ownerKey, int n) {
  std::string base = ownerKey.empty() ? "TEMPRIX" : "R" + OwnerHash(ownerKey).substr(0, 7);
  if (n <= 1) return base;
  std::string digits = std::to_string(n);
  return base.substr(0, std::min(base.size(), 8 - digits.size())) + digits;
}

std::optional<RecoverySlot> RecoverySlot::Claim(const fs::path& folder, std::string_view ownerKey,
                                                bool removeCutOffWrites, bool* heldByAnother) {
  const std::string owner = OwnerHash(ownerKey);
  std::optional<RecoverySlot> free;
  for (int n = 1; n <= kMaxSlots; ++n) {
    const std::string stem = Stem(ownerKey, n);
    const fs::path file = folder / (stem + kFileExtension);
    const bool hasFile = Exists(file);
    if (!hasFile && free) continue;
    std::optional<SlotLock> lock = SlotLock::Take(folder / (stem + kLockExtension));
    if (!lock) {
      // Its instance still runs, or the folder takes no files.
      if (heldByAnother && hasFile) {
        std::optional<std::string> bytes = ReadLeftFile(file);
        std::optional<RecoveryRecord> record = bytes ? ParseRecoveryFile(*bytes) : std::nullopt;
        if (record && record->owner == owner) *heldByAnother = true;
      }
      continue;
    }
    RecoverySlot slot(folder, stem, std::move(*lock));
    if (hasFile) {
      std::optional<std::string> bytes = ReadLeftFile(file);
      std::optional<RecoveryRecord> record = bytes ? ParseRecoveryFile(*bytes) : std::nullopt;
      // A name shared with another key's slot: that test is not ours to offer or move.
      if (record && record->owner != owner) continue;
      if (!record) {
        slot.SetAside();
      } else if (!HoldsUnsavedChanges(*record)) {
        std::error_code ec;
        fs::remove(file, ec);
      } else {
        slot.leftBehind_ = std::move(record);
        if (free) free->lock_.RemoveAndRelease();
        if (removeCutOffWrites) RemoveCutOffWrites(slot.file_);
        return slot;
      }
    }
    if (!free) free = std::move(slot);
  }
  if (free && removeCutOffWrites) RemoveCutOffWrites(free->file_);
  return free;
}

void RecoverySlot::RemoveCutOffWritesOfFreeSlots(const fs::path& folder) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    const std::string::size_type at = name.find(std::string(kFileExtension) + ".");
    if (at == std::string::npos || at == 0 || !name.ends_with(".$$$") ||
        name.size() <= at + std::char_traits<char>::length(kFileExtension) + 5) {
      continue;
    }
    // A slot whose lock file is missing has no instance; one whose lock is free, none
    // still running. The lock file is never made here.
    const fs::path lockFile = folder / (name.substr(0, at) + kLockExtension);
    UniqueFd fd(::open(lockFile.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW));
    if (!fd.Valid() && errno != ENOENT) continue;
    if (fd.Valid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) continue;
    std::error_code ignored;
    fs::remove(e.path(), ignored);
  }
}

fs::path RecoverySlot::Backup() const {
  fs::path backup = file_;
  backup.replace_extension(kBackupExtension);
  return backup;
}

bool RecoverySlot::Write(std::string_view bytes) noexcept {
  try {
    WriteFileAtomically(file_, bytes);
    return true;
  } catch (...) {
    // A folder that is full or read-only: the test goes on as if there were no recovery.
    return false;
  }
}

RecoverySlot::SpareName& RecoverySlot::SpareName::operator=(SpareName&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

void RecoverySlot::SpareName::Remove() noexcept {
  if (path_.empty()) return;
  ::unlink(path_.c_str());
  path_.clear();
}

namespace {

// The whole content of an open regular file of one link (nothing planted in its place).
bool Rewrite(int fd, std::string_view bytes) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
  off_t at = 0;
  while (at < static_cast<off_t>(bytes.size())) {
    const ssize_t n = ::pwrite(fd, bytes.data() + at, bytes.size() - static_cast<size_t>(at), at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
  }
  return ::ftruncate(fd, at) == 0;
}

}  // namespace

bool RecoverySlot::WriteUnflushed(std::string_view bytes) noexcept {
  try {
    if (Exists(file_)) {
      UniqueFd fd;
      if (!spare_.Path().empty()) {
        fd = UniqueFd(::open(spare_.Path().c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
      }
      if (!fd.Valid()) {
        // The temporary name of a write cut off, so that a claim clears it away.
        for (int i = 0; i < 100 && !fd.Valid(); ++i) {
          fs::path candidate = file_;
          candidate += "." + RandomNameSuffix() + ".$$$";
          fd = UniqueFd(::open(candidate.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
          if (fd.Valid()) {
            spare_.Set(std::move(candidate));
          } else if (errno != EEXIST) {
            return false;
          }
        }
      }
      if (!fd.Valid() || !Rewrite(fd.Get(), bytes)) return false;
      if (::renameat2(AT_FDCWD, spare_.Path().c_str(), AT_FDCWD, file_.c_str(), RENAME_EXCHANGE) ==
          0) {
        return true;
      }
      // A file system without the swap: the spare becomes the file.
      if (std::rename(spare_.Path().c_str(), file_.c_str()) != 0) return false;
      spare_.Forget();
      return true;
    }
    ReplacementFile file(file_);
    file.Write(bytes);
    file.Close();
    file.Rename();
    return true;
  } catch (...) {
    return false;  // as Write: the test goes on, the older file stays
  }
}

void RecoverySlot::SetAside() noexcept {
  if (std::rename(file_.c_str(), Backup().c_str()) != 0) {
    std::error_code ec;
    fs::remove(file_, ec);
  }
}

void RecoverySlot::Remove() noexcept {
  spare_.Remove();
  ::unlink(file_.c_str());
  lock_.RemoveAndRelease();
}

}  // namespace temprix
