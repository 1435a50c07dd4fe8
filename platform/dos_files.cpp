#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/host_error.h"
#include "platform/replacement_file.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int err = errno) {
  throw HostError(what + " " + path.string() + ": " + std::strerror(err));
}

// Opens a file for reading only when it is a regular one (a link to one is followed). The
// open itself does not wait: without O_NONBLOCK a FIFO with no writer blocks it for ever.
int OpenRegularFile(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open", path);
  struct stat st {};
  int err = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  if (err == 0 && !S_ISREG(st.st_mode)) err = EINVAL;
  // A regular file never blocks; its reads go back to the usual kind.
  if (err == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) err = errno;
  if (err != 0) {
    ::close(fd);
    if (err == EINVAL) throw HostError("cannot open " + path.string() + ": not a regular file");
    Fail("cannot open", path, err);
  }
  return fd;
}

}  // namespace

fs::path DosFiles::FindIgnoringCase(const fs::path& folder, std::string_view name) {
  fs::path exact = folder / name;
  std::error_code ec;
  // symlink_status: a dangling link is still an entry of that name.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  fs::path dir = folder.empty() ? fs::path(".") : folder;
  // The entries' bare names, with no path made for each: a data folder of thousands of
  // files is looked through at every name a save or a load gives that is not there as it is.
  struct CloseDir {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  std::unique_ptr<DIR, CloseDir> listing(::opendir(dir.c_str()));
  if (!listing) return exact;
  while (const dirent* e = ::readdir(listing.get())) {
    const std::string_view entry(e->d_name);
    if (entry == "." || entry == "..") continue;
    if (SameNameIgnoringCase(entry, name)) return folder / entry;
  }
  return exact;
}

DosFiles::DosFiles(EnvLookup lookupEnv) : env_(std::move(lookupEnv)) {}

DosFiles::EnvLookup DosFiles::SystemEnv() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
  };
}

std::optional<fs::path> DosFiles::DriveFolder(char letter) const {
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  if (auto v = env_(std::string("TEMPRIX_DRIVE_") + letter); v && !v->empty()) return fs::path(*v);
  // Without a mapping, C: is the user's home folder, as a hard disk would be.
  if (letter == 'C') {
    if (auto home = env_("HOME"); home && !home->empty()) return fs::path(*home);
  }
  return std::nullopt;
}

fs::path DosFiles::ToHost(std::string_view dosPath) const {
  std::string rest(dosPath);
  fs::path base;
  bool rooted = false;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    auto drive = DriveFolder(rest[0]);
    if (!drive) throw HostError(std::string("no such drive ") + rest.substr(0, 2));
    base = *drive;
    rest = rest.substr(2);
    rooted = true;
  }
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  if (!rest.empty() && rest[0] == '/') {
    if (!rooted) base = "/";
    rest.erase(0, rest.find_first_not_of('/'));
  }
  fs::path result = base;
  // How many folders the path has gone down from its start: ".." at a drive's root (or at
  // the host's root) stays there, as DOS kept it, so no path climbs out of its drive.
  int depth = 0;
  bool climbsAbove = !rooted && base.empty();
  size_t start = 0;
  while (start <= rest.size()) {
    size_t slash = rest.find('/', start);
    std::string part =
        rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part == "..") {
      if (depth > 0) {
        result = result.parent_path();
        --depth;
      } else if (climbsAbove) {
        // A path relative to the current folder may name the folder's own parents.
        result /= part;
      }
    } else if (!part.empty() && part != ".") {
      result = FindIgnoringCase(result, part);
      ++depth;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (result.empty()) result = ".";
  return result;
}

bool DosFiles::Exists(std::string_view dosPath) const {
  std::error_code ec;
  try {
    return fs::exists(ToHost(dosPath), ec);
  } catch (const HostError&) {
    return false;
  }
}

bool DosFiles::IsDirectory(std::string_view dosPath) const {
  std::error_code ec;
  try {
    return fs::is_directory(ToHost(dosPath), ec);
  } catch (const HostError&) {
    return false;
  }
}

void DosFiles::Remove(std::string_view dosPath) const {
  fs::path p = ToHost(dosPath);
  if (::unlink(p.c_str()) != 0) Fail("cannot delete", p);
}

void DosFiles::Rename(std::string_view from, std::string_view to) const {
  fs::path a = ToHost(from), b = ToHost(to);
  std::error_code ec;
  // The host's rename would silently replace an existing target and lose it.
  if (fs::exists(fs::symlink_status(a, ec)) && fs::exists(fs::symlink_status(b, ec)) &&
      !fs::equivalent(a, b, ec)) {
    Fail("cannot rename", a, EEXIST);
  }
  if (std::rename(a.c_str(), b.c_str()) != 0) Fail("cannot rename", a);
}

void DosFiles::MakeDirectory(std::string_view dosPath) const {
  fs::path p = ToHost(dosPath);
  std::error_code ec;
  if (!fs::create_directory(p, ec)) {
    throw HostError("cannot create directory " + p.string() + ": " +
                    (ec ? ec.message() : std::string("it exists")));
  }
}

HostFile::HostFile(const fs::path& path, Mode mode) : path_(path) {
  // "e": close-on-exec, so a file held open here does not leak into a child program.
  const char* m = mode == Mode::Read ? "rbe" : mode == Mode::Write ? "wbe" : "abe";
  if (mode == Mode::Read) {
    int fd = OpenRegularFile(path);
    file_ = ::fdopen(fd, "rb");
    if (!file_) {
      int err = errno;
      ::close(fd);
      Fail("cannot open", path, err);
    }
    return;
  }
  file_ = std::fopen(path.c_str(), m);
  if (!file_) Fail("cannot open", path);
}

HostFile::~HostFile() {
  if (file_) std::fclose(file_);
}

int HostFile::Get() {
  int c = std::getc(file_);
  if (c == EOF && std::ferror(file_)) Fail("cannot read", path_);
  return c == EOF ? -1 : c;
}

int HostFile::Peek() {
  int c = Get();
  if (c >= 0) std::ungetc(c, file_);
  return c;
}

void HostFile::Write(std::string_view bytes) {
  if (!file_) Fail("file closed", path_, EBADF);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail("cannot write", path_);
  }
}

void HostFile::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  int err = 0;
  if (std::fflush(f) != 0) err = errno;
  if (std::fclose(f) != 0 && err == 0) err = errno;
  if (err != 0) Fail("cannot write", path_, err);
}

std::string ReadWholeFile(const fs::path& path, std::size_t limit) {
  int fd = OpenRegularFile(path);
  std::string out;
  char buffer[16384];
  int err = 0;
  bool tooLong = false;
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    // Checked as it grows: a file can grow while it is read.
    if (out.size() + static_cast<size_t>(n) > limit) {
      tooLong = true;
      break;
    }
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  if (tooLong) {
    throw HostError("cannot read " + path.string() + ": longer than " + std::to_string(limit) +
                    " bytes");
  }
  if (err != 0) Fail("cannot read", path, err);
  return out;
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  ReplacementFile file(path);
  file.Write(bytes);
  file.Commit();
}

}  // namespace temprix
