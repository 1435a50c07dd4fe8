// form: prints the blank TEMPRIX answer form.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/configuration.h"
#include "core/files/word_file.h"
#include "core/reports/print_port.h"
#include "core/reports/report_job.h"
#include "form/form_command.h"
#include "form/form_groups.h"
#include "form/form_pages.h"
#include "platform/child_process.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/package_folder.h"
#include "platform/pdf/paper.h"
#include "platform/pdf/pdf_folder.h"
#include "platform/pdf/text_pdf.h"
#include "platform/program_info.h"
#include "platform/program_options.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;

void Say(const std::string& program, const std::string& line) {
  std::string text = program + ": " + line + "\n";
  std::fputs(text.c_str(), stderr);
}

// Text is added at the end of the file, as a FILE print port adds each report.
void AppendToFile(const std::string& path, std::string_view bytes) {
  // O_APPEND puts each write at the end of the file as it then is, and O_CREAT starts a new file
  // when there is none.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (!fd.Valid()) throw HostError("cannot open " + path + ": " + std::strerror(errno));
  // A single write may take fewer bytes than it was given, so the loop drops what was taken and
  // goes on with the rest. An interrupted write is repeated; a result of 0 leaves errno unset and
  // is reported as EIO.
  while (!bytes.empty()) {
    ssize_t n = ::write(fd.Get(), bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw HostError("cannot write " + path + ": " + std::strerror(n < 0 ? errno : EIO));
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  // Some file systems report a failed write only at the close, so its result counts as well.
  if (fd.Close() != 0) throw HostError("cannot write " + path + ": " + std::strerror(errno));
}

// A PDF replaces the file as a whole, since a second one added to its end would not make one
// document. The other formats are plain text and are appended.
void PrintToFile(const FormRequest& r, const std::string& path, const std::string& text,
                 const DosFiles& files) {
  if (r.format == "pdf") {
    // The paper of the command line goes before PAPERSIZE. A name in r.paper must be one that
    // PaperNamed knows, because its result is used without a test.
    Paper paper =
        r.paper.empty() ? SystemPaper(files.Environment("PAPERSIZE")) : *PaperNamed(r.paper);
    WriteFileAtomically(path, RenderTextPdf(text, paper, "FORM"));
  } else {
    AppendToFile(path, r.format == "utf8" ? Cp437TextToUtf8(text) : text);
  }
}

void PrintToPort(const std::string& text, const DosFiles& files) {
  Configuration config = ReadConfigurationFile(files).value_or(DefaultConfiguration());
  // An empty device name means that the configured port is none that can be printed to.
  std::string device = PrintDeviceName(config, "FORM");
  if (device.empty()) {
    throw HostError("TEMPRIX.CFG: the printer port \"" + config.printerPort +
                    "\" is no LPT, COM or FILE port");
  }
  PrintDevices devices(files, PdfFolderOpener(files));
  std::unique_ptr<PrintOutput> output = OpenPrintDevice(config, devices, device);
  output->Write(text);
  output->EndReport(FormJob());
  output->Close();
}

int Run(const std::string& name, const FormRequest& r) {
  std::optional<std::string> output = r.output;
  std::error_code ec;
  // Made absolute before the current folder changes below: "out.txt" typed in /home/me must stay
  // /home/me/out.txt and not land in the package folder.
  if (output) output = fs::absolute(*output, ec).string();
  fs::current_path(PackageFolder(kWordFileName), ec);
  DosFiles files;
  std::string text;
  // Making the text and printing it are tried apart, so that only a failure of the output is
  // announced as "cannot print".
  try {
    text = FormText(ReadFormGroups(files), r.definitions);
  } catch (const HostError& e) {
    Say(name, e.what());
    return 1;
  }
  try {
    if (output) {
      PrintToFile(r, *output, text, files);
    } else {
      PrintToPort(text, files);
    }
  } catch (const HostError& e) {
    Say(name, std::string("cannot print: ") + e.what());
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace temprix

int main(int argc, char** argv) {
  using namespace temprix;
  const std::string name = ProgramName(argv[0], "form");
  ParsedForm parsed = ParseFormArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.request) return RefuseCommandLine(name, parsed.error);
  switch (parsed.request->action) {
    case FormRequest::Action::Help:
      std::fputs(FormUsage(name).c_str(), stdout);
      return 0;
    case FormRequest::Action::Version:
      std::fputs(VersionText(name).c_str(), stdout);
      return 0;
    case FormRequest::Action::Print:
      return Run(name, *parsed.request);
  }
  return 2;
}
