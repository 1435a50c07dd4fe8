#include "platform/print_queue.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "platform/child_process.h"
#include "platform/host_error.h"
#include "platform/print_devices.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(std::string_view what) {
  throw HostError("print queue: " + std::string(what) + ": " + std::strerror(errno));
}

// The job's text in an anonymous file that becomes lp's standard input, so lp can read it
// at its own pace and nothing has to pump a pipe meanwhile.
UniqueFd JobTextFile(std::string_view text) {
  UniqueFd fd(::memfd_create("temprix-print-job", MFD_CLOEXEC));
  if (!fd.Valid()) Fail("cannot hold the job");
  for (size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd.Get(), text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) Fail("cannot hold the job");
    done += static_cast<size_t>(n);
  }
  // Writing leaves the offset at the end, and lp reads from the offset it is given; without the
  // rewind it would find an empty job.
  if (::lseek(fd.Get(), 0, SEEK_SET) != 0) Fail("cannot hold the job");
  return fd;
}

}  // namespace

std::optional<fs::path> FindOnPath(std::string_view name, std::string_view path) {
  while (true) {
    size_t colon = path.find(':');
    // An empty entry means the current folder: "/usr/bin::/bin" tries /usr/bin, then ".", then
    // /bin. Without a further colon, substr takes the whole rest.
    std::string_view folder = path.substr(0, colon);
    fs::path candidate = fs::path(folder.empty() ? "." : std::string(folder)) / std::string(name);
    struct stat st {};
    // Folders usually carry execute permission too, so access alone would accept one called
    // `name`.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (colon == std::string_view::npos) return std::nullopt;
    path.remove_prefix(colon + 1);
  }
}

std::vector<std::string> PrintQueueArguments(const std::optional<std::string>& queue,
                                             const std::string& title) {
  std::vector<std::string> args = {"lp", "-s"};
  if (queue) {
    args.push_back("-d");
    args.push_back(*queue);
  }
  args.insert(args.end(), {"-t", title, "-o", "document-format=text/plain;charset=utf-8"});
  const std::string margin = std::to_string(kPageMarginPoints);
  for (const char* side : {"page-left", "page-right", "page-top", "page-bottom"}) {
    args.push_back("-o");
    args.push_back(std::string(side) + "=" + margin);
  }
  // Inside those margins a printed page's 66 lines and 80 columns must still fit on A4 and
  // on Letter, or every page would spill onto the next sheet: 7 lines and 12 characters an
  // inch do (whole numbers, which every version of the text filter reads).
  args.insert(args.end(), {"-o", "lpi=7", "-o", "cpi=12"});
  return args;
}

std::string_view WithoutLineEndAfterLastPage(std::string_view report) {
  size_t formFeed = report.rfind('\f');
  if (formFeed == std::string_view::npos) return report;
  std::string_view after = report.substr(formFeed + 1);
  // The form feed itself stays: "page\f\r\n" becomes "page\f". With more than one line end after
  // it, the text is returned whole.
  if (after == "\r\n" || after == "\n" || after == "\r") return report.substr(0, formFeed + 1);
  return report;
}

std::string PrintJobTitle(const ReportJob& report) {
  std::string title = "TEMPRIX";
  // A test nobody named is titled by the program alone.
  if (!report.base.empty() && report.base != "TEMPRIX") title += " " + report.base;
  if (report.kind == "SHEET") return title + " score sheet";
  if (report.kind == "FORM") return title + " blank form";
  if (report.kind != "CHART") return title;
  std::string name = report.temperament;
  // Starts at 1 to keep the capital: "CHOLERIC" becomes "Choleric".
  for (size_t i = 1; i < name.size(); ++i) {
    name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
  }
  return title + " chart (" + name + ")";
}

std::string FirstErrorLine(std::string_view output) {
  constexpr std::string_view kBlanks = " \t\r\f\v";
  while (!output.empty()) {
    size_t end = output.find('\n');
    std::string_view line = output.substr(0, end);
    size_t first = line.find_first_not_of(kBlanks);
    if (first != std::string_view::npos) {
      line = line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
      return std::string(line);
    }
    if (end == std::string_view::npos) break;
    output.remove_prefix(end + 1);
  }
  return {};
}

void SubmitPrintJob(const fs::path& lp, const std::optional<std::string>& queue,
                    const std::string& title, std::string_view utf8Text) {
  UniqueFd text = JobTextFile(utf8Text);
  UniqueFd discard(::open("/dev/null", O_WRONLY | O_CLOEXEC));
  if (!discard.Valid()) Fail("cannot open /dev/null");
  // lp's messages would draw over the screen: they are kept aside, and the first error
  // line is what the printer error screen shows of a refusal.
  UniqueFd errors(::memfd_create("temprix-lp-errors", MFD_CLOEXEC));
  if (!errors.Valid()) Fail("cannot hold lp's messages");

  ChildProcess child(lp, PrintQueueArguments(queue, title),
                     ChildProcess::Streams{text.Get(), discard.Get(), errors.Get()});
  if (child.Wait() == 0) return;
  // A refusal's line is short; what lp says beyond the first few lines is not read.
  constexpr size_t kReadLimit = 4096;
  std::string said(kReadLimit, '\0');
  ssize_t n = ::pread(errors.Get(), said.data(), said.size(), 0);
  said.resize(n > 0 ? static_cast<size_t>(n) : 0);
  throw PrintJobRefused("print queue: " + lp.string() + " refused the job", FirstErrorLine(said));
}

}  // namespace temprix
