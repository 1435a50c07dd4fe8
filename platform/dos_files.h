#pragma once
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// DOS file names on the host: "\" separates folders, "C:" names a drive mapped to a host
// folder by TEMPRIX_DRIVE_C, and an existing file is found whatever the case of its name
// (TEMPRIX.DAT finds temprix.dat). New files keep the case they were given.
class DosFiles {
 public:
  // lookupEnv returns the value of an environment variable, if set (tests pass their own).
  using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;
  explicit DosFiles(EnvLookup lookupEnv = SystemEnv());
  static EnvLookup SystemEnv();

  // The host path for a DOS path. Throws HostError for a drive with no host folder.
  std::filesystem::path ToHost(std::string_view dosPath) const;
  // The host folder of a drive letter, or nothing when the drive does not exist.
  std::optional<std::filesystem::path> DriveFolder(char letter) const;

  // An environment variable through the same lookup (PATH for finding programs).
  std::optional<std::string> Environment(const std::string& name) const { return env_(name); }
  // The entry of a host folder named `name` in any case: the exact name when it exists,
  // else the first entry that differs only in case, else folder / name.
  static std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder,
                                                std::string_view name);

  bool Exists(std::string_view dosPath) const;
  bool IsDirectory(std::string_view dosPath) const;
  // These throw HostError on failure. Rename never replaces another file: as on DOS, an
  // existing target is a failure (a change of case only is allowed).
  void Remove(std::string_view dosPath) const;
  void Rename(std::string_view from, std::string_view to) const;
  void MakeDirectory(std::string_view dosPath) const;

 private:
  EnvLookup env_;
};

// A file opened for one use, closed when it goes out of scope. Errors throw HostError.
class HostFile {
 public:
  enum class Mode { Read, Write, Append };
  HostFile(const std::filesystem::path& path, Mode mode);
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;
  HostFile(HostFile&& other) noexcept : file_(other.file_), path_(std::move(other.path_)) {
    other.file_ = nullptr;
  }
  ~HostFile();

  // The next byte, or -1 at the end of the file. A read error throws.
  int Get();
  int Peek();
  void Write(std::string_view bytes);
  // Flushes and closes, reporting a failed write (a full disk shows here).
  void Close();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
};

// Whole-file helpers for small files.
//
// The size a file may have when its reader names no limit of its own: far above any file
// the programs read, but a bound all the same.
inline constexpr std::size_t kAnyFileLimit = std::size_t{256} << 20;
// Reads a regular file (a link to one is followed) whole. A FIFO, a device or a folder is
// refused at once without waiting for a writer, and so is a file longer than `limit`
// bytes: a reader never waits or grows for ever on a file that is not what its name says.
// Throws HostError.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t limit = kAnyFileLimit);
// Writes to a new temporary file in the same folder and renames it over the target, so a
// failure never leaves a half-written file behind. The temporary file gets a name nobody
// else holds and is created exclusively, so a link planted under any name is never written
// through; the data reach the disk before the rename and the rename before the return, so
// after a power cut the target is the old file or the new one, whole.
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace temprix
