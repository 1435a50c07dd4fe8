#pragma once
#include <sys/types.h>
#include <filesystem>
#include <string>
#include <string_view>

namespace temprix {

// Six letters or digits from the kernel's random source, for a temporary file's name that
// nobody else holds. Throws HostError when there is no random source.
std::string RandomNameSuffix();

// The new content of a file, written beside it under a temporary name and put in its place
// only when whole. The temporary name is one nobody else holds (random letters, retried
// while taken) and the file is created exclusively, so a link planted under a guessable
// name is never written through. Dropped before Commit, the temporary file goes again.
class ReplacementFile {
 public:
  // Throws HostError when no temporary file can be made in the target's folder.
  explicit ReplacementFile(const std::filesystem::path& target, mode_t mode = 0666);
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  void Write(std::string_view bytes);
  // The file's permission bits, as they are to stay after the rename.
  void SetMode(mode_t mode);
  // Flushes the data to the disk, renames the file over the target (a link there is
  // replaced, never followed) and flushes the folder, so that after a power cut the target
  // is the old file or the new one, whole. Throws HostError.
  void Commit();
  // The same, but only where the target's name is free: false when a file (or anything
  // else) holds it by then, and the temporary file stays until this is dropped or Commit
  // replaces the target after all. Throws HostError.
  bool CommitIfAbsent();
  // Commit without the flushes, for a file that need only survive the end of a process
  // (which a rename of the whole file does), not a power cut: Close ends the writing,
  // Rename puts the file in place. Throw HostError.
  void Close();
  void Rename();

  const std::filesystem::path& TemporaryPath() const { return temporary_; }

 private:
  // Flushes and closes the temporary file, before a rename that is to survive a power cut.
  void FlushAndClose();

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

}  // namespace temprix
