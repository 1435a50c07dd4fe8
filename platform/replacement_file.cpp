/*
 * Writes new content to a randomly named file beside the target and then renames it into place, so
 * the target's name never stands for a half-written file. An open fd_ means writing is possible,
 * and a non-empty temporary_ means there is still a file to rename or remove. Commit and
 * CommitIfAbsent flush the data and the folder to disk; Close followed by Rename does neither. The
 * destructor removes whatever was not put in place.
 */
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/host_error.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err) {
  throw HostError(what + " " + path.string() + ": " + std::strerror(err));
}

}  // namespace

// Six letters or digits from the kernel's random source: 56 billion names, so a name taken
// by chance (or planted) only costs another try.
std::string RandomNameSuffix() {
  static constexpr std::string_view kAlphabet =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::array<unsigned char, 6> bytes{};
  size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
  // on until all six are there.
  while (got < bytes.size()) {
    ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw HostError(std::string("no random source: ") + std::strerror(errno));
    got += static_cast<size_t>(n);
  }
  std::string out;
  for (unsigned char b : bytes) out.push_back(kAlphabet[b % kAlphabet.size()]);
  return out;
}

namespace {

// A rename changes the folder, not the file, so the folder needs its own flush for the new name to
// survive a crash. An empty path stands for the current folder.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open folder", folder, errno);
  // errno is saved here because close may change it.
  int err = ::fsync(fd) == 0 ? 0 : errno;
  ::close(fd);
  // A file system that cannot flush folders (EINVAL) has nothing to flush.
  if (err != 0 && err != EINVAL) Fail("cannot flush folder", folder, err);
}

}  // namespace

ReplacementFile::ReplacementFile(const fs::path& target, mode_t mode) : target_(target) {
  constexpr int kTries = 100;
  for (int i = 0; i < kTries; ++i) {
    // The suffix is added to the full path, which keeps both files in one folder and so on one
    // file system, as rename requires.
    fs::path candidate = target_;
    candidate += "." + RandomNameSuffix() + ".$$$";
    // O_EXCL fails with EEXIST if the name exists, even as a link, so no other file is opened;
    // only that error leads to another try. The umask still limits mode here, unlike in SetMode.
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      fd_ = fd;
      temporary_ = std::move(candidate);
      return;
    }
    if (errno != EEXIST) Fail("cannot create", candidate, errno);
  }
  Fail("cannot create a temporary file beside", target_, EEXIST);
}

ReplacementFile::~ReplacementFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void ReplacementFile::Write(std::string_view bytes) {
  if (fd_ < 0) Fail("cannot write", temporary_, EBADF);
  // write may take only part of the bytes; the rest goes round again.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("cannot write", temporary_, n < 0 ? errno : EIO);
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void ReplacementFile::SetMode(mode_t mode) {
  if (fd_ < 0 || ::fchmod(fd_, mode) != 0) Fail("cannot set permissions of", temporary_, errno);
}

void ReplacementFile::FlushAndClose() {
  if (fd_ < 0) return;
  if (::fsync(fd_) != 0) Fail("cannot write", temporary_, errno);
  int fd = fd_;
  // Cleared before the close, so that a failed close is not repeated by the destructor on a number
  // that may by then belong to another file.
  fd_ = -1;
  if (::close(fd) != 0) Fail("cannot write", temporary_, errno);
}

void ReplacementFile::Commit() {
  if (temporary_.empty()) Fail("cannot write", target_, EBADF);
  // The data must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  FlushAndClose();
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    Fail("cannot replace", target_, errno);
  }
  // The temporary name is gone now, so the destructor has nothing to remove. If the folder flush
  // below throws, the target has already been replaced.
  temporary_.clear();
  SyncFolder(target_.parent_path());
}

bool ReplacementFile::CommitIfAbsent() {
  if (temporary_.empty()) Fail("cannot write", target_, EBADF);
  FlushAndClose();
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
    // The target stays as it was, and the temporary file stays until the destructor removes it.
    if (errno == EEXIST) return false;
    // A file system without the no-replace rename: a second link is made only under a free
    // name as well, and the temporary one then goes.
    if (errno != EINVAL && errno != ENOSYS) Fail("cannot create", target_, errno);
    if (::link(temporary_.c_str(), target_.c_str()) != 0) {
      if (errno == EEXIST) return false;
      Fail("cannot create", target_, errno);
    }
    ::unlink(temporary_.c_str());
  }
  temporary_.clear();
  SyncFolder(target_.parent_path());
  return true;
}

void ReplacementFile::Close() {
  if (fd_ < 0) Fail("cannot write", temporary_, EBADF);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail("cannot write", temporary_, errno);
}

// Needs Close first: an open descriptor is refused with EBADF, as is a second call after success.
void ReplacementFile::Rename() {
  if (fd_ >= 0 || temporary_.empty()) Fail("cannot replace", target_, EBADF);
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("cannot replace", target_, errno);
  temporary_.clear();
}

}  // namespace temprix
