#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace temprix {

class DosFiles;

// Half an inch all round, in points: the margin of every page TEMPRIX sets itself (a PDF)
// and of every page it has a print queue set.
inline constexpr int kPageMarginPoints = 36;

// What a finished report is: a print queue titles its job by it, a PDF folder names its file
// by it. Texts are in code page 437, as the test record holds them.
struct ReportJob {
  // The test file's base name, else the taker's name, else "TEMPRIX".
  std::string base;
  // "SHEET", "CHART" or "FORM".
  std::string kind;
  // The chart's temperament ("CHOLERIC"); empty for the other reports.
  std::string temperament;
};

// One print output: a printer port, a serial port or a file that the reports go to, in
// code page 437 bytes. Closed without a word when dropped; Close() reports trouble.
class PrintOutput {
 public:
  virtual ~PrintOutput() = default;
  // Sends bytes on. Throws HostError when the device refuses them or is not ready in time.
  virtual void Write(std::string_view bytes) = 0;
  // A report is complete. A print queue gets it now as one job, a PDF folder one file;
  // other devices have it already.
  virtual void EndReport(const ReportJob& job) = 0;
  // Hands on what is still held (a queue's unfinished report) and closes. Throws HostError.
  virtual void Close() = 0;
  // What the device's own software said when it last refused a report (lp's first error
  // line), for the printer error screen; empty for a device that tells no cause.
  virtual std::string RefusalLine() const { return {}; }
};

// The machine's print devices, by their DOS names. The host side of each port comes from
// the environment (looked up through DosFiles):
// - LPTn: TEMPRIX_LPT<n> names a device or file that takes the raw bytes (a parallel or
//   USB printer that speaks code page 437), or "lp" / "lp:QUEUE", the system's print queue
//   through CUPS's lp: each report becomes one job, converted to UTF-8, form feeds kept as
//   page breaks; or "pdf:FOLDER", every report a PDF file of its own in FOLDER (where the
//   program can print PDF: see OpenPdfFolder). Unset, LPT1 is the print queue when lp is on PATH,
//   and LPTn is otherwise /dev/usb/lp<n-1> where it exists, else /dev/lp<n-1>.
// - COMn: TEMPRIX_COM<n> (default /dev/ttyS<n-1>) names a serial device, set up from the
//   description's line settings, or a file, or "pdf:FOLDER" as for a printer port.
// Files that are not under /dev are created when missing and always appended to.
class PrintDevices {
 public:
  // Opens the PDF output of a "pdf:" setting for a host folder. The PDF pages come from a
  // library of their own that only printing programs link, so they hand it in.
  using OpenPdfFolder =
      std::function<std::unique_ptr<PrintOutput>(const std::filesystem::path& folder)>;

  explicit PrintDevices(const DosFiles& files, OpenPdfFolder openPdf = nullptr)
      : files_(files), openPdf_(std::move(openPdf)) {}

  // "LPT1" to "LPT9". Throws HostError when the port or its host side cannot be opened.
  std::unique_ptr<PrintOutput> OpenParallel(std::string_view port) const;
  // A serial device description, "COM1:1200,N,8,1,CS65535,CD65535,DS65535,ASC,LF": the line
  // settings are set through termios; where the device has modem lines, CTS, DCD and DSR
  // are awaited for their waits at the opening and before each write, and CTS holds the
  // output meanwhile; LF adds a line feed after each carriage return (never a second one).
  // Throws HostError when the port cannot be opened or does not answer in time.
  std::unique_ptr<PrintOutput> OpenSerial(std::string_view description) const;
  // A DOS file name, created when missing; every report is added at its end.
  std::unique_ptr<PrintOutput> OpenAppend(std::string_view dosPath) const;

  // How long a printer port may hold a write back before it counts as not ready.
  static constexpr Millis kPrinterNotReady{30000};

 private:
  // The PDF output for a port whose host side is "pdf:FOLDER"; nothing for any other.
  std::unique_ptr<PrintOutput> PdfFor(std::string_view port,
                                      const std::optional<std::string>& hostSide) const;

  const DosFiles& files_;
  OpenPdfFolder openPdf_;
};

}  // namespace temprix
