#include "platform/dos_files.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/file_error.h"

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
  throw FileError(what + " " + path.string() + ": " + std::strerror(err));
}

}  // namespace

fs::path DosFiles::FindIgnoringCase(const fs::path& folder, std::string_view name) {
  fs::path exact = folder / name;
  std::error_code ec;
  // symlink_status: a dangling link is still an entry of that name.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  fs::path dir = folder.empty() ? fs::path(".") : folder;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string entry = it->path().filename().string();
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
    if (!drive) throw FileError(std::string("no such drive ") + rest.substr(0, 2));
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
  size_t start = 0;
  while (start <= rest.size()) {
    size_t slash = rest.find('/', start);
    std::string part =
        rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty() && part != ".") {
      result = (part == "..") ? result / part : FindIgnoringCase(result, part);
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
  } catch (const FileError&) {
    return false;
  }
}

bool DosFiles::IsDirectory(std::string_view dosPath) const {
  std::error_code ec;
  try {
    return fs::is_directory(ToHost(dosPath), ec);
  } catch (const FileError&) {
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
    throw FileError("cannot create directory " + p.string() + ": " +
                    (ec ? ec.message() : std::string("it exists")));
  }
}

HostFile::HostFile(const fs::path& path, Mode mode) : path_(path) {
  // "e": close-on-exec, so a file held open here does not leak into a child program.
  const char* m = mode == Mode::Read ? "rbe" : mode == Mode::Write ? "wbe" : "abe";
  std::error_code ec;
  if (mode == Mode::Read && fs::is_directory(path, ec)) Fail("cannot open", path, EISDIR);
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

std::string ReadWholeFile(const fs::path& path) {
  HostFile f(path, HostFile::Mode::Read);
  std::string out;
  for (int c; (c = f.Get()) >= 0;) out.push_back(static_cast<char>(c));
  return out;
}

void WriteFileAtomically(const fs::path& path, std::string_view bytes) {
  fs::path tmp = path;
  tmp += ".$$$";
  try {
    HostFile f(tmp, HostFile::Mode::Write);
    f.Write(bytes);
    f.Close();
  } catch (...) {
    std::error_code ec;
    fs::remove(tmp, ec);
    throw;
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    std::error_code ec;
    fs::remove(tmp, ec);
    Fail("cannot replace", path, err);
  }
}

}  // namespace temprix
