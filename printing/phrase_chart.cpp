/*
 * Prints a chart for one temperament after another, starting at the top of the rank order, until N
 * is pressed or the ranks run out. Each chart is a report of its own, two pages of three phrase
 * lists, and its lines go through a ReportWriter to the open print output. A test that isn't
 * complete turns back before anything is printed.
 */
#include "printing/phrase_chart.h"

#include <string>

#include "platform/dos_files.h"
#include "printing/print_menu.h"
#include "printing/print_output.h"
#include "printing/progress_box.h"
#include "printing/report_writer.h"
#include "scoring/phrase_files.h"
#include "scoring/score_summary.h"
#include "shell/colors.h"
#include "shell/draw_box.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/program.h"

namespace temprix {

namespace {

constexpr int kNextProfileScreen = 13;

void PageTitle(ReportWriter& out, char code) {
  out.Column(22).Text("PERSONALITY STRENGTHS AND WEAKNESSES").EndLine();
  out.BlankLine();
  out.Column(22).Text("        For Type: ").Text(TemperamentName(code)).EndLine();
  out.BlankLine();
  out.BlankLine();
}

// One page: the lists first to first + 2 under their paper headings.
void ChartPage(Program& p, ReportWriter& out, char code,
               const std::array<std::string, kPhraseLists + 1>& fileNames, int first) {
  PageTitle(out, code);
  // Lists count from 1: first is 1 or 4, so the pages cover lists 1 to 3 and 4 to 6, and index 0
  // of fileNames is not read here.
  for (int i = first; i < first + 3; ++i) {
    out.Column(30).Text(kPhraseList[i].paperHeading).EndLine();
    out.BlankLine();
    PrintPhraseFile(p, out, fileNames[i]);
    UpdateProgress(p, i);
  }
  out.FormFeed();
}

void PrintChart(Program& p, char code) {
  // Set before the box is shown, because the field starts out at the score sheet's 40.
  p.print.progressTotal = kPhraseLists;
  const auto fileNames = PhraseFileNames(code);
  ShowProgressBox(p);
  ReportWriter out([&p](std::string_view line) { SendToPrinter(p, line); });
  ChartPage(p, out, code, fileNames, 1);
  ChartPage(p, out, code, fileNames, 4);
  EndPrintedReport(p);
}

// Whether to print the next highest temperament's chart too.
bool AskNextProfile(Program& p) {
  DrawBox(p, 10, 15, 70, 19, 2);
  TextOnHighlight(p);
  WriteLineAt(p, 16, 15, "Would You Like To Print Your Next Highest Profile?");
  WriteLineAt(p, 18, 32, "(Y)es -or- (N)o");
  TextOnBack(p);
  // Over the progress box's shadow and percentage line.
  WriteLineAt(p, 21, 2, std::string(71, ' '));
  WriteLineAt(p, 22, 2, std::string(71, ' '));
  // Other keys just wait again, so there is no default answer.
  for (;;) {
    WaitForInput(p);
    if (p.shell.inputKey == "Y") return true;
    if (p.shell.inputKey == "N") return false;
  }
}

}  // namespace

void PrintPhraseFile(Program& p, ReportWriter& out, std::string_view fileName) {
  PhraseFile file(p.host.Files().ToHost(fileName));
  while (std::optional<std::string> phrase = file.Next()) {
    out.Column(30).Text(*phrase).Text(" ").EndLine();
  }
  out.BlankLine();
  out.BlankLine();
}

Next PrintPhraseChart(Program& p) {
  if (p.test.testComplete != 1) return ShowNotComplete(p);
  ScoreSummary& s = p.scores;
  for (s.rankPosition = 1;; ++s.rankPosition) {
    PrintChart(p, s.rankOrder[s.rankPosition]);
    p.shell.screenId = kNextProfileScreen;
    // The rank is tested first, so after the last temperament the question is not asked.
    if (s.rankPosition >= kTemperaments || !AskNextProfile(p)) break;
  }
  ClearWorkArea(p);
  return {Screen::PrintMenu};
}

}  // namespace temprix
