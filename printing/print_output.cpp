#include "printing/print_output.h"

#include <string>
#include <utility>

#include "platform/file_error.h"
#include "platform/pdf/pdf_folder.h"
#include "platform/print_devices.h"
#include "shell/program.h"
#include "testfiles/file_names.h"

namespace temprix {

namespace {

std::string SerialDescription(const Configuration& c) {
  return c.printerPort + ":" + c.baudRate + "," + c.parity + "," + c.dataBits + "," + c.stopBits +
         ",CS65535,CD65535,DS65535,ASC,LF";
}

}  // namespace

void OpenPrintOutput(Program& p) {
  ClosePrintOutput(p);
  const Configuration& c = p.config;
  PrintDevices devices(p.host.Files(), PdfFolderOpener(p.host.Files()));
  std::string kind = c.printerPort.substr(0, 3);
  if (kind == "COM") {
    p.print.printDevice = SerialDescription(c);
    p.print.output = devices.OpenSerial(p.print.printDevice);
  } else if (kind == "LPT") {
    p.print.printDevice = c.printerPort;
    p.print.output = devices.OpenParallel(p.print.printDevice);
  } else if (c.printerPort == "FILE") {
    // The save dialogue's rule: a name that is no single file of the data folder (an empty
    // one, or one with a folder, a drive or a wildcard in it) is refused before anything is
    // opened, and forgotten, so the retry after the printer error asks for a name again.
    if (!IsPlainBaseName(p.fileBaseName)) {
      std::string refused = std::exchange(p.fileBaseName, std::string());
      throw FileError("not a print file name: \"" + refused + "\"");
    }
    p.print.printDevice = c.dataPath + p.fileBaseName + ".PNT";
    p.print.output = devices.OpenAppend(p.print.printDevice);
  } else {
    p.print.printDevice.clear();
  }
}

void ClosePrintOutput(Program& p) {
  // Taken out first: a close that fails leaves no half-closed output behind.
  std::unique_ptr<PrintOutput> output = std::move(p.print.output);
  if (output) output->Close();
}

void AbandonPrintOutput(Program& p) {
  try {
    ClosePrintOutput(p);
  } catch (const FileError&) {
    // The failure is already being reported; the output is gone either way.
  }
}

void EndPrinting(Program& p) {
  ClosePrintOutput(p);
  p.scope = ErrorScope::General;
}

void SendToPrinter(Program& p, std::string_view bytes) {
  if (!p.print.output) throw FileError("no print output is open");
  p.print.output->Write(bytes);
}

void EndPrintedReport(Program& p, const ReportJob& job) {
  if (!p.print.output) throw FileError("no print output is open");
  p.print.output->EndReport(job);
}

}  // namespace temprix
