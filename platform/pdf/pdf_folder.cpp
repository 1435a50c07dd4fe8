#include "platform/pdf/pdf_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/child_process.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/print_queue.h"
#include "platform/replacement_file.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

// Keeps a name well under every file system's limit, with room for the report's part.
constexpr size_t kBaseBytes = 96;
// Numbered names tried before the folder counts as full of them.
constexpr int kMaxNumber = 9999;

[[noreturn]] void Fail(const fs::path& path, std::string_view what, int err) {
  throw HostError("PDF: " + path.string() + ": " + std::string(what) + ": " + std::strerror(err));
}

// The temporary file until it has its name: removed if anything fails before.
class TemporaryFile {
 public:
  // Created as any saved document is, with the mode the umask leaves of 0666 (mkstemp's
  // 0600 would keep a report from the others that the user shares files with), and
  // exclusively under a random name, so a planted link is never written through.
  explicit TemporaryFile(const fs::path& folder) {
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
      fs::path candidate = folder / (".temprix-pdf." + RandomNameSuffix());
      fd_ = UniqueFd(
          ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
      if (fd_.Valid()) {
        path_ = std::move(candidate);
        return;
      }
      if (errno != EEXIST) Fail(folder, "cannot create a file", errno);
    }
    Fail(folder, "cannot create a file", EEXIST);
  }
  ~TemporaryFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  void WriteAll(std::string_view bytes) {
    for (size_t done = 0; done < bytes.size();) {
      ssize_t n = ::write(fd_.Get(), bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail(path_, "cannot write", n < 0 ? errno : EIO);
      done += static_cast<size_t>(n);
    }
  }
  void SyncAndClose() {
    // On the disk before it gets its name, so a power cut leaves no empty report behind.
    if (::fsync(fd_.Get()) != 0) Fail(path_, "cannot write", errno);
    if (fd_.Close() != 0) Fail(path_, "cannot write", errno);
  }
  int Fd() const { return fd_.Get(); }
  const fs::path& Path() const { return path_; }
  void Published() { path_.clear(); }

 private:
  UniqueFd fd_;
  fs::path path_;
};

enum class Outcome { Done, Taken };

// Gives the temporary file the name, unless a file has it already.
Outcome Publish(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
    return Outcome::Done;
  }
  if (errno == EEXIST) return Outcome::Taken;
  if (errno != EINVAL && errno != ENOSYS) Fail(to, "cannot create", errno);
  // A file system without the no-replace rename: the name is claimed first, then taken over.
  UniqueFd claim(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!claim.Valid()) {
    if (errno == EEXIST) return Outcome::Taken;
    Fail(to, "cannot create", errno);
  }
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(to, "cannot create", errno);
  return Outcome::Done;
}

void SyncFolder(const fs::path& folder) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Valid()) ::fsync(fd.Get());
}

// Gives the written temporary file the job's name, or the first numbered one free.
fs::path PublishNumbered(TemporaryFile& file, const fs::path& folder, std::string_view stem) {
  file.SyncAndClose();
  for (int n = 1; n <= kMaxNumber; ++n) {
    std::string name(stem);
    if (n > 1) name += "-" + std::to_string(n);
    fs::path target = folder / (name + ".pdf");
    if (Publish(file.Path(), target) == Outcome::Done) {
      file.Published();
      SyncFolder(folder);
      return target;
    }
  }
  Fail(folder / (std::string(stem) + ".pdf"), "cannot create", EEXIST);
}

// An anonymous file the renderer reads from or writes to at its own pace, so that nothing
// has to pump a pipe while it runs.
UniqueFd MemoryFile(const char* name, std::string_view bytes) {
  UniqueFd fd(::memfd_create(name, MFD_CLOEXEC));
  if (!fd.Valid())
    throw HostError(std::string("PDF: cannot hold the report: ") + std::strerror(errno));
  for (size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd.Get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw HostError(std::string("PDF: cannot hold the report: ") + std::strerror(errno));
    done += static_cast<size_t>(n);
  }
  if (::lseek(fd.Get(), 0, SEEK_SET) != 0) {
    throw HostError(std::string("PDF: cannot hold the report: ") + std::strerror(errno));
  }
  return fd;
}

// The first line the renderer wrote about its failure, without its program name.
std::string FirstLineOf(int fd) {
  std::string text;
  if (::lseek(fd, 0, SEEK_SET) != 0) return text;
  char buf[512];
  ssize_t n;
  while (text.size() < 2048 &&
         ((n = ::read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))) {
    if (n > 0) text.append(buf, static_cast<size_t>(n));
  }
  text = text.substr(0, text.find('\n'));
  std::string prefix = std::string(kPdfRendererName) + ": ";
  if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
  return text;
}

// Runs the renderer on the text with its PDF going into `out`. Its messages are kept from
// the screen and told in the error instead.
void RenderInto(const fs::path& renderer, std::string_view text, const Paper& paper,
                std::string_view title, int out) {
  UniqueFd in = MemoryFile("temprix-report", text);
  UniqueFd errors = MemoryFile("temprix-report-errors", "");
  // The title is one argument after "=", so no name can read as an option of its own.
  std::vector<std::string> args{kPdfRendererName, "pages", "--format=pdf",
                                std::string("--paper=") + paper.name,
                                "--title=" + std::string(title)};
  int status =
      ChildProcess(renderer, args, ChildProcess::Streams{in.Get(), out, errors.Get()}).Wait();
  if (status == 0) return;
  std::string why = FirstLineOf(errors.Get());
  if (why.empty()) why = "ended with status " + std::to_string(status);
  throw HostError("PDF: " + renderer.string() + ": " + why);
}

class PdfFolderOutput final : public PrintOutput {
 public:
  PdfFolderOutput(fs::path folder, const Paper& paper, fs::path renderer)
      : folder_(std::move(folder)), paper_(paper), renderer_(std::move(renderer)) {}

  void Write(std::string_view bytes) override { pending_ += bytes; }

  void EndReport(const ReportJob& job) override {
    if (pending_.empty()) return;
    std::string text = std::move(pending_);
    pending_.clear();
    std::string stem = PdfFileStem(job);
    TemporaryFile file(folder_);
    RenderInto(renderer_, text, paper_, stem, file.Fd());
    PublishNumbered(file, folder_, stem);
  }

  // What no report end claimed was cut short by a failure: it is no report to keep.
  void Close() override { pending_.clear(); }

 private:
  fs::path folder_;
  Paper paper_;
  fs::path renderer_;
  std::string pending_;
};

}  // namespace

std::optional<fs::path> FindPdfRenderer(std::string_view path) {
  std::error_code ec;
  fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / kPdfRendererName;
  if (!ec && fs::is_regular_file(beside, ec) && ::access(beside.c_str(), X_OK) == 0) {
    return beside;
  }
  return FindOnPath(kPdfRendererName, path);
}

std::unique_ptr<PrintOutput> OpenPdfFolderOutput(const fs::path& folder, const Paper& paper,
                                                 std::optional<fs::path> renderer) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) Fail(folder, "cannot open", errno);
  if (!S_ISDIR(st.st_mode)) Fail(folder, "cannot open", ENOTDIR);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) Fail(folder, "cannot write", errno);
  // Missed now rather than after the report is printed: the retry can follow a fix.
  if (!renderer) {
    throw HostError(std::string("PDF: the page renderer ") + kPdfRendererName +
                    " is neither beside this program nor on PATH");
  }
  return std::make_unique<PdfFolderOutput>(folder, paper, std::move(*renderer));
}

PrintDevices::OpenPdfFolder PdfFolderOpener(const DosFiles& files) {
  Paper paper = SystemPaper(files.Environment("PAPERSIZE"));
  std::string path = files.Environment("PATH").value_or("/usr/bin:/bin");
  return [paper, path](const fs::path& folder) {
    return OpenPdfFolderOutput(folder, paper, FindPdfRenderer(path));
  };
}

std::string PdfFileStem(const ReportJob& job) {
  if (job.kind == "FORM") return "FORM";
  std::string stem = PdfBaseName(job.base) + "-" + job.kind;
  if (!job.temperament.empty()) stem += "-" + job.temperament;
  return stem;
}

std::string PdfBaseName(std::string_view cp437Base) {
  std::string base;
  for (char c : Cp437ToUtf8(cp437Base)) {
    // One file name, in this folder: no folder separator.
    base.push_back(c == '/' ? '_' : c);
  }
  while (!base.empty() && base.back() == ' ') base.pop_back();
  size_t lead = base.find_first_not_of(' ');
  base.erase(0, lead == std::string::npos ? base.size() : lead);
  // Not a hidden file, and not one that reads as an option.
  if (!base.empty() && (base.front() == '.' || base.front() == '-')) base.front() = '_';
  if (base.size() > kBaseBytes) {
    size_t cut = kBaseBytes;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    base.resize(cut);
  }
  if (base.empty()) base = "TEMPRIX";
  return base;
}

fs::path WriteNewPdfFile(const fs::path& folder, std::string_view stem, std::string_view bytes) {
  TemporaryFile file(folder);
  file.WriteAll(bytes);
  return PublishNumbered(file, folder, stem);
}

}  // namespace temprix
