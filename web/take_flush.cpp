#include "web/take_flush.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "platform/child_process.h"
#include "platform/host_error.h"

namespace temprix::web {

namespace {

// Flushes each file system that holds one of the folders, once (one call covers every
// file on it, however many folders the takers' files are in).
template <typename Staged>
void SyncFileSystems(const Staged& staged) {
  std::set<dev_t> done;
  for (const auto& entry : staged) {
    const std::filesystem::path folder = entry.first.File().parent_path();
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st {};
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !done.insert(st.st_dev).second) continue;
    ::syncfs(fd.Get());
  }
}

}  // namespace

void RecoveryFlush::Add(RecoverySlot slot, std::unique_ptr<ReplacementFile> file) {
  staged_.emplace_back(std::move(slot), std::move(file));
}

void RecoveryFlush::Flush() {
  if (staged_.empty()) return;
  SyncFileSystems(staged_);
  for (auto& [slot, file] : staged_) {
    try {
      file->Rename();
    } catch (const HostError&) {
      // The folder refused: the file of the change before stays, as with a refused write.
    }
  }
  SyncFileSystems(staged_);
  staged_.clear();  // the locks go with the slots
}

}  // namespace temprix::web
