/*
 * Prints the score sheet or the phrase charts, after turning away a test whose reports cannot be
 * printed yet. The report routines call back with a step number, which moves the progress box;
 * progressTotal is set before each report because the steps are measured against it.
 */
#include "screens/printing/print_reports.h"

#include <string>

#include "core/reports/phrase_chart.h"
#include "core/reports/report_job.h"
#include "core/reports/report_writer.h"
#include "core/reports/score_sheet.h"
#include "core/scoring/phrase_files.h"
#include "core/scoring/score_summary.h"
#include "program/print_output.h"
#include "program/program.h"
#include "program/report_printing.h"
#include "screens/printing/print_menu.h"
#include "screens/printing/progress_box.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace temprix {

namespace {

void PrintChart(Program& p, char code) {
  p.print.progressTotal = kPhraseLists;
  ShowProgressBox(p);
  PrintChartReport(p, code, [&p](int list) { UpdateProgress(p, list); });
}

// Whether to print the next highest temperament's chart too.
bool AskNextProfile(Program& p) {
  DrawQuestion(p, kPrintNextQuestion);
  // Over the progress box's shadow and percentage line.
  WriteLineAt(p, 21, 2, std::string(71, ' '));
  WriteLineAt(p, 22, 2, std::string(71, ' '));
  for (;;) {
    const Key k = WaitForInput(p, kPrintNextQuestion.map);
    if (k == "Y") return true;
    if (k == "N") return false;
  }
}

}  // namespace

Next PrintScoreSheet(Program& p) {
  if (!ReportsPrintable(p)) return ShowNotComplete(p);
  // Scored afresh as the results screen scores; the print menu stays on screen.
  ShowBusyIndicator(p);
  // The bar has 40 cells too, so each step fills one; step 1 shows 2.5 percent rounded up to 3.
  p.print.progressTotal = 40;
  PrintSheetReport(
      p,
      [&p] {
        ShowPanelTitle(p);
        ShowProgressBox(p);
      },
      [&p](int g) { UpdateProgress(p, g); });
  ClearWorkArea(p);
  return {Screen::PrintMenu};
}

Next PrintPhraseChart(Program& p) {
  if (!ReportsPrintable(p)) return ShowNotComplete(p);
  ScoreSummary& s = p.scores;
  // Positions count from 1, the highest rank. At the last one the comparison ends the loop before
  // the question is asked; a No leaves rankPosition at the chart just printed.
  for (s.rankPosition = 1;; ++s.rankPosition) {
    PrintChart(p, s.rankOrder[s.rankPosition]);
    if (s.rankPosition >= kTemperaments || !AskNextProfile(p)) break;
  }
  ClearWorkArea(p);
  return {Screen::PrintMenu};
}

}  // namespace temprix
