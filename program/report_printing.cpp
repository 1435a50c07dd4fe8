/*
 * Prints the score sheet and the phrase charts line by line, and settles the name of a print file.
 * Both print functions take the same path: a ReportWriter passes each line to SendToPrinter, a
 * core routine writes the report into it, and EndPrintedReport closes the job. Neither checks
 * ReportsPrintable, so the caller asks that first.
 */
#include "program/report_printing.h"

#include <string>

#include "core/files/file_names.h"
#include "core/reports/phrase_chart.h"
#include "core/reports/report_job.h"
#include "core/reports/report_writer.h"
#include "core/reports/score_sheet.h"
#include "core/scoring/score_summary.h"
#include "program/print_output.h"
#include "program/program.h"

namespace temprix {

namespace {

ReportWriter PrinterWriter(Program& p) {
  return ReportWriter([&p](std::string_view line) { SendToPrinter(p, line); });
}

}  // namespace

bool ReportsPrintable(const Program& p) {
  return p.test.testComplete == 1;
}

void PrintSheetReport(Program& p, const std::function<void()>& ready,
                      const std::function<void(int)>& progress) {
  // Scoring and reading the words come before the first line goes out, so a throw from either
  // leaves nothing printed.
  ScoreTest(p.test, p.scores);
  SheetWords words = ReadSheetWords(p.host.Files());
  ready();
  ReportWriter out = PrinterWriter(p);
  WriteScoreSheet(out, words, p.test, p.scores, progress);
  EndPrintedReport(p, SheetJob(p.fileBaseName, p.test.takerName));
}

void PrintChartReport(Program& p, char code, const std::function<void(int)>& progress) {
  ReportWriter out = PrinterWriter(p);
  WritePhraseChart(out, p.host.Files(), code, progress);
  EndPrintedReport(p, ChartJob(p.fileBaseName, p.test.takerName, code));
}

void TakePrintFileName(Program& p, std::string_view typed) {
  std::string entry = ToBaseName(typed);
  // Cleared on each call, so an earlier EXIT does not carry over.
  p.print.printNameExit = false;
  if (entry == "EXIT") {
    entry.clear();
    p.print.printNameExit = true;
  }
  p.fileBaseName = CleanFileName(entry);
}

bool PrintFileNameNeeded(const Program& p) {
  return p.config.printerPort == "FILE" && p.fileBaseName.empty();
}

}  // namespace temprix
