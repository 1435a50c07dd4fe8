/*
 * Runs the two printing choices of the menu. Each turns away an incomplete test, hands the writing
 * to the report functions along with callbacks that move the progress box, and then clears the
 * work area for the print menu. The step total has to be set before the first update, since the
 * percentage is worked out from it.
 */
#include "printing/print_reports.h"

#include <string>

#include "printing/phrase_chart.h"
#include "printing/print_menu.h"
#include "printing/print_output.h"
#include "printing/progress_box.h"
#include "printing/report_job.h"
#include "printing/report_printing.h"
#include "printing/report_writer.h"
#include "printing/score_sheet.h"
#include "scoring/phrase_files.h"
#include "scoring/score_summary.h"
#include "shell/colors.h"
#include "shell/draw_box.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/program.h"

namespace temprix {

namespace {

void PrintChart(Program& p, char code) {
  // One step a list, so list 3 of 6 shows 50 percent.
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
    // Another key, Esc included, just waits again.
    WaitForInput(p);
    if (p.shell.inputKey == "Y") return true;
    if (p.shell.inputKey == "N") return false;
  }
}

}  // namespace

Next PrintScoreSheet(Program& p) {
  if (!ReportsPrintable(p)) return ShowNotComplete(p);
  // Scored afresh as the results screen scores; the print menu stays on screen.
  ShowBusyIndicator(p);
  p.print.progressTotal = 40;
  PrintSheetReport(
      p,
      [&p] {
        // Runs after the scoring and the reading of the words, so if that reading fails the box is
        // never drawn.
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
  for (s.rankPosition = 1;; ++s.rankPosition) {
    PrintChart(p, s.rankOrder[s.rankPosition]);
    // The range is tested first, so no question follows the last temperament's chart.
    if (s.rankPosition >= kTemperaments || !AskNextProfile(p)) break;
  }
  ClearWorkArea(p);
  return {Screen::PrintMenu};
}

}  // namespace temprix
