#pragma once
#include <string_view>

namespace temprix {

struct Program;
struct ReportJob;

// Builds printDevice from the configured port and opens the print output, after closing any
// output opened before. A port that names no kind of device opens nothing: the menu works
// and each report then fails at its first line. Throws HostError.
void OpenPrintOutput(Program& p);
// Closes the print output, handing on what it still holds. Throws HostError.
void ClosePrintOutput(Program& p);
// Drops the print output after a failure: what can still be handed on is, quietly.
void AbandonPrintOutput(Program& p);
// Leaves printing: closes the output, and the program-wide error handling applies again.
void EndPrinting(Program& p);

// Sends report bytes to the print output. Throws HostError when none is open.
void SendToPrinter(Program& p, std::string_view bytes);
// A report is complete (a print queue makes it one job, a PDF folder one file).
void EndPrintedReport(Program& p, const ReportJob& job);

}  // namespace temprix
