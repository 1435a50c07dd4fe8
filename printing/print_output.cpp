#include "printing/print_output.h"

#include "platform/file_error.h"
#include "platform/pdf/pdf_folder.h"
#include "platform/print_devices.h"
#include "shell/program.h"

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
