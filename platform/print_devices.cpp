/*
 * Turns a DOS port name, serial description or file name into an open output for reports. For a
 * port, an environment setting picks the host side: a PDF folder, which goes to the opener handed
 * in, or a device or file, or for a printer port also the print queue. Device and file outputs
 * send bytes on during each write, so a report's end means nothing to them. The queue output holds
 * bytes until the report ends, then submits them as one job. Failures come out as exceptions
 * carrying the port or path.
 */
#include "platform/print_devices.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "platform/child_process.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/print_queue.h"
#include "platform/print_serial.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& device, std::string_view what, int err) {
  throw HostError(device + ": " + std::string(what) + ": " + std::strerror(err));
}

// Device nodes are only ever opened; anything else is a file the output is added to.
UniqueFd OpenHostPath(const fs::path& path) {
  // O_NONBLOCK keeps the open from waiting for a serial carrier and makes a busy device answer a
  // write with EAGAIN, which Write needs to limit its wait. O_NOCTTY stops a serial line from
  // becoming the program's controlling terminal, and O_CLOEXEC keeps child programs such as lp
  // from inheriting the port.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
  // Without O_CREAT a mistyped device name fails to open instead of leaving an ordinary file under
  // /dev.
  if (path.string().rfind("/dev/", 0) != 0) flags |= O_CREAT;
  UniqueFd fd(::open(path.c_str(), flags, 0666));
  if (!fd.Valid()) Fail(path.string(), "cannot open", errno);
  return fd;
}

// Port names are DOS device names: any case, one digit.
std::optional<int> PortNumber(std::string_view name, std::string_view kind) {
  if (name.size() != kind.size() + 1) return std::nullopt;
  for (size_t i = 0; i < kind.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != kind[i]) return std::nullopt;
  }
  char digit = name.back();
  if (digit < '1' || digit > '9') return std::nullopt;
  return digit - '0';
}

// A device or file written through its descriptor.
class DeviceOutput final : public PrintOutput {
 public:
  DeviceOutput(UniqueFd fd, std::string name, Millis notReadyAfter)
      : fd_(std::move(fd)), name_(std::move(name)), notReadyAfter_(notReadyAfter) {}

  void AddLineFeeds() { lineFeeds_.emplace(); }
  void WatchHandshake(HandshakeWaits waits) { handshake_ = waits; }
  // Waits for the watched modem lines; throws when one stays down.
  void AwaitLines() {
    if (!handshake_) return;
    auto readLines = [this] {
      int lines = 0;
      // A failed read counts as every line being down.
      return ::ioctl(fd_.Get(), TIOCMGET, &lines) == 0 ? lines : 0;
    };
    auto sleep = [](Millis d) { std::this_thread::sleep_for(d); };
    if (!AwaitHandshake(*handshake_, readLines, sleep)) {
      throw HostError(name_ + ": the port does not answer (handshake lines down)");
    }
  }

  void Write(std::string_view bytes) override {
    if (!fd_.Valid()) throw HostError(name_ + ": not open");
    AwaitLines();
    // Declared outside the branch because bytes points into it until the loop below ends.
    std::string converted;
    if (lineFeeds_) {
      converted = lineFeeds_->Apply(bytes);
      bytes = converted;
    }
    while (!bytes.empty()) {
      ssize_t n = ::write(fd_.Get(), bytes.data(), bytes.size());
      if (n > 0) {
        // A device may take only part: of 100 bytes with 60 taken, the next round offers the last
        // 40.
        bytes.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        // The device holds the bytes back (busy, offline, flow control): it gets its time.
        pollfd pfd{fd_.Get(), POLLOUT, 0};
        // The limit runs anew for each wait, so a slow printer that keeps taking bytes never times
        // out, however long the report.
        int ready = ::poll(&pfd, 1, static_cast<int>(notReadyAfter_.count()));
        if (ready == 0) throw HostError(name_ + ": not ready");
        if (ready < 0 && errno != EINTR) Fail(name_, "cannot wait", errno);
        continue;
      }
      // A write that returns 0 sets no errno, so EIO stands in for it.
      Fail(name_, "cannot write", n < 0 ? errno : EIO);
    }
  }

  void EndReport(const ReportJob&) override {}

  void Close() override {
    // Some file systems report a failed write only at close, so the result is checked here.
    if (fd_.Valid() && fd_.Close() != 0) Fail(name_, "cannot finish writing", errno);
  }

 private:
  UniqueFd fd_;
  std::string name_;
  Millis notReadyAfter_;
  std::optional<LineFeedAfterReturn> lineFeeds_;
  std::optional<HandshakeWaits> handshake_;
};

// The system's print queue: a report is gathered and handed on as one job at its end.
class QueueOutput final : public PrintOutput {
 public:
  QueueOutput(fs::path lp, std::optional<std::string> queue)
      : lp_(std::move(lp)), queue_(std::move(queue)) {}

  void Write(std::string_view bytes) override { pending_ += bytes; }

  void EndReport(const ReportJob& report) override {
    // Nothing gathered makes no job, so a Close right after a finished report submits nothing
    // more.
    if (pending_.empty()) return;
    // Only here, on the way to the queue: a file or a printer port keeps every byte.
    std::string job = Cp437TextToUtf8(WithoutLineEndAfterLastPage(pending_));
    // Emptied before the submission, so that a refused report is neither sent again by Close nor
    // joined to the next one. To retry, the caller must write the report again.
    pending_.clear();
    try {
      SubmitPrintJob(lp_, queue_, Cp437TextToUtf8(PrintJobTitle(report)), job);
    } catch (const PrintJobRefused& e) {
      // Kept before the exception travels on, so RefusalLine can still give lp's words afterwards.
      refusal_ = e.LpLine();
      throw;
    }
  }

  // What is left of an unfinished report still goes out; with no kind given, its job title is
  // plain "TEMPRIX".
  void Close() override { EndReport(ReportJob{"TEMPRIX", "", ""}); }

  std::string RefusalLine() const override { return refusal_; }

 private:
  fs::path lp_;
  std::optional<std::string> queue_;
  std::string pending_;
  std::string refusal_;
};

}  // namespace

// A null result means the setting is not a PDF one and the caller goes on to its other choices; a
// PDF setting that cannot be served throws instead. "pdf:/tmp/out" opens the folder "/tmp/out".
std::unique_ptr<PrintOutput> PrintDevices::PdfFor(
    std::string_view port, const std::optional<std::string>& hostSide) const {
  if (!hostSide || hostSide->rfind("pdf:", 0) != 0) return nullptr;
  std::string folder = hostSide->substr(4);
  if (folder.empty()) throw HostError(std::string(port) + ": pdf: names no folder");
  if (!openPdf_) throw HostError(std::string(port) + ": this program does not print PDF");
  return openPdf_(folder);
}

std::unique_ptr<PrintOutput> PrintDevices::OpenParallel(std::string_view port) const {
  std::optional<int> n = PortNumber(port, "LPT");
  if (!n) throw HostError(std::string(port) + ": no such printer port");
  std::string number = std::to_string(*n);
  std::optional<std::string> hostSide = files_.Environment("TEMPRIX_LPT" + number);
  if (auto pdf = PdfFor(port, hostSide)) return pdf;
  std::string path = files_.Environment("PATH").value_or("/usr/bin:/bin");

  auto queueOutput = [&](std::optional<std::string> queue) -> std::unique_ptr<PrintOutput> {
    std::optional<fs::path> lp = FindOnPath("lp", path);
    if (!lp) throw HostError(std::string(port) + ": the print queue's lp command is not on PATH");
    return std::make_unique<QueueOutput>(*lp, std::move(queue));
  };

  if (hostSide && (*hostSide == "lp" || hostSide->rfind("lp:", 0) == 0)) {
    std::optional<std::string> queue;
    // "lp:office" names the queue "office"; "lp" and "lp:" name none, which leaves the choice of
    // queue to lp.
    if (hostSide->size() > 3) queue = hostSide->substr(3);
    return queueOutput(std::move(queue));
  }
  fs::path device;
  // An empty setting counts as unset here.
  if (hostSide && !hostSide->empty()) {
    device = *hostSide;
  } else if (*n == 1 && FindOnPath("lp", path)) {
    return queueOutput(std::nullopt);
  } else {
    // Host devices count from 0, so LPT2 looks for /dev/usb/lp1 and then takes /dev/lp1, whose
    // absence shows only when it is opened.
    std::string index = std::to_string(*n - 1);
    device = fs::exists("/dev/usb/lp" + index) ? fs::path("/dev/usb/lp" + index)
                                               : fs::path("/dev/lp" + index);
  }
  return std::make_unique<DeviceOutput>(
      OpenHostPath(device), std::string(port) + " (" + device.string() + ")", kPrinterNotReady);
}

std::unique_ptr<PrintOutput> PrintDevices::OpenSerial(std::string_view description) const {
  SerialLine line = ParseSerialLine(description);
  std::string number = std::to_string(line.port);
  std::optional<std::string> hostSide = files_.Environment("TEMPRIX_COM" + number);
  // A PDF folder has no line to set up: the settings were checked above and are not used.
  if (auto pdf = PdfFor("COM" + number, hostSide)) return pdf;
  fs::path device = hostSide.value_or("/dev/ttyS" + std::to_string(line.port - 1));
  std::string name = "COM" + number + " (" + device.string() + ")";
  UniqueFd fd = OpenHostPath(device);

  bool modemLines = false;
  // An ordinary file or other non-terminal skips the line settings and is never watched for
  // handshake lines.
  if (::isatty(fd.Get())) {
    termios base{};
    if (::tcgetattr(fd.Get(), &base) != 0) Fail(name, "cannot read the line settings", errno);
    int lines = 0;
    // A pseudo-terminal or a USB adapter without modem lines has nothing to wait for.
    modemLines = ::ioctl(fd.Get(), TIOCMGET, &lines) == 0;
    // CTS flow control is asked for only when the modem lines can be read and the description
    // gives CTS a wait; otherwise a line that is never raised could hold the output for good.
    termios settings = SerialTermios(base, line, modemLines && line.waits.cts.count() > 0);
    if (::tcsetattr(fd.Get(), TCSANOW, &settings) != 0) {
      Fail(name, "cannot set the line settings", errno);
    }
  }
  // The CTS wait also limits how long a write may be held back; a wait of 0 gives 65535 ms
  // instead.
  Millis notReady = line.waits.cts.count() > 0 ? line.waits.cts : Millis(65535);
  auto output = std::make_unique<DeviceOutput>(std::move(fd), name, notReady);
  if (line.lineFeedAfterReturn) output->AddLineFeeds();
  if (modemLines) {
    output->WatchHandshake(line.waits);
    // Waiting here already makes a port that does not answer fail at opening, before any report is
    // written.
    output->AwaitLines();
  }
  return output;
}

std::unique_ptr<PrintOutput> PrintDevices::OpenAppend(std::string_view dosPath) const {
  fs::path path = files_.ToHost(dosPath);
  return std::make_unique<DeviceOutput>(OpenHostPath(path), path.string(), kPrinterNotReady);
}

}  // namespace temprix
