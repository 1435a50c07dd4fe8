#include "program/print_output.h"

#include <string>
#include <utility>

#include "core/files/file_names.h"
#include "core/reports/print_port.h"
#include "platform/host_error.h"
#include "platform/pdf/pdf_folder.h"
#include "platform/print_devices.h"
#include "program/program.h"

namespace temprix {

void OpenPrintOutput(Program& p) {
  ClosePrintOutput(p);
  PrintDevices devices(p.host.Files(), PdfFolderOpener(p.host.Files()));
  // The save dialogue's rule: a name that is no single file of the data folder (an empty
  // one, or one with a folder, a drive or a wildcard in it) is refused before anything is
  // opened, and forgotten, so the retry after the printer error asks for a name again.
  if (p.config.printerPort == "FILE" && !IsPlainBaseName(p.fileBaseName)) {
    std::string refused = std::exchange(p.fileBaseName, std::string());
    throw HostError("not a print file name: \"" + refused + "\"");
  }
  p.print.printDevice = PrintDeviceName(p.config, p.fileBaseName);
  p.print.output = OpenPrintDevice(p.config, devices, p.print.printDevice);
}

void ClosePrintOutput(Program& p) {
  // Taken out first: a close that fails leaves no half-closed output behind.
  std::unique_ptr<PrintOutput> output = std::move(p.print.output);
  if (output) output->Close();
}

void AbandonPrintOutput(Program& p) {
  try {
    ClosePrintOutput(p);
  } catch (const HostError&) {
    // The failure is already being reported; the output is gone either way.
  }
}

void EndPrinting(Program& p) {
  ClosePrintOutput(p);
  p.scope = ErrorScope::General;
}

void SendToPrinter(Program& p, std::string_view bytes) {
  if (!p.print.output) throw HostError("no print output is open");
  p.print.output->Write(bytes);
}

void EndPrintedReport(Program& p, const ReportJob& job) {
  if (!p.print.output) throw HostError("no print output is open");
  p.print.output->EndReport(job);
}

}  // namespace temprix
