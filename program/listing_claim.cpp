#include "program/listing_claim.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>

#include "core/files/name_check.h"
#include "platform/dos_files.h"

namespace temprix {

namespace {

constexpr int kMostInstances = 99;

std::string ListingName(int instance) {
  if (instance == 1) return kListingFile;
  return "TEMPRIX" + std::to_string(instance) + ".DIR";
}

// The lock on the file now at this path. A file that cannot be opened as a plain file (a
// link, a folder, a read-only directory) is left to the listing command to fail on as it
// always has; only a file locked by a running TEMPRIX sends us on to the next name.
enum class Claim { Held, Unlockable, Busy };
Claim TryClaim(const std::string& path, UniqueFd& lock) {
  for (;;) {
    UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.Valid()) return Claim::Unlockable;
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
      return errno == EWOULDBLOCK ? Claim::Busy : Claim::Unlockable;
    }
    // Its holder may have deleted the file between our open and our lock: then the lock
    // is on a file nobody else will find, and the name is tried again.
    struct stat held {
    }, now{};
    if (::fstat(fd.Get(), &held) == 0 && ::lstat(path.c_str(), &now) == 0 &&
        held.st_dev == now.st_dev && held.st_ino == now.st_ino) {
      lock = std::move(fd);
      return Claim::Held;
    }
  }
}

}  // namespace

ListingClaim::ListingClaim(const DosFiles& files) : name_(kListingFile) {
  for (int instance = 1; instance <= kMostInstances; ++instance) {
    std::string name = ListingName(instance);
    Claim claim = TryClaim(files.ToHost(name).string(), lock_);
    if (claim == Claim::Busy) continue;
    name_ = name;
    return;
  }
}

}  // namespace temprix
