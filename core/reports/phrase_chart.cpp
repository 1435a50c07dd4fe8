/*
 * Prints a temperament's phrase lists as two pages of three, each list read from its file and
 * written line by line as it is read. If a file fails midway, the lines before it have already
 * gone to the writer's sink.
 */
#include "core/reports/phrase_chart.h"

#include <array>
#include <string>

#include "core/reports/report_writer.h"
#include "core/scoring/phrase_files.h"
#include "core/scoring/score_summary.h"
#include "platform/dos_files.h"

namespace temprix {

namespace {

// The eight blanks after column 22 bring "For Type:" to column 30, where the headings and phrases
// stand.
void PageTitle(ReportWriter& out, char code) {
  out.Column(22).Text("PERSONALITY STRENGTHS AND WEAKNESSES").EndLine();
  out.BlankLine();
  out.Column(22).Text("        For Type: ").Text(TemperamentName(code)).EndLine();
  out.BlankLine();
  out.BlankLine();
}

// One page: the lists first to first + 2 under their paper headings.
void ChartPage(ReportWriter& out, const DosFiles& files, char code,
               const std::array<std::string, kPhraseLists + 1>& fileNames, int first,
               const std::function<void(int)>& afterList) {
  PageTitle(out, code);
  for (int i = first; i < first + 3; ++i) {
    out.Column(30).Text(kPhraseList[i].paperHeading).EndLine();
    out.BlankLine();
    PrintPhraseFile(out, files, fileNames[i]);
    afterList(i);
  }
  out.FormFeed();
}

}  // namespace

// File names are numbered from 1 like the lists. afterList runs once a list's closing blank lines
// are out, before the next heading or the form feed.
void WritePhraseChart(ReportWriter& out, const DosFiles& files, char code,
                      const std::function<void(int)>& afterList) {
  const auto fileNames = PhraseFileNames(code);
  ChartPage(out, files, code, fileNames, 1, afterList);
  ChartPage(out, files, code, fileNames, 4, afterList);
}

void PrintPhraseFile(ReportWriter& out, const DosFiles& files, std::string_view fileName) {
  PhraseFile file(files.ToHost(fileName));
  while (std::optional<std::string> phrase = file.Next()) {
    out.Column(30).Text(*phrase).Text(" ").EndLine();
  }
  out.BlankLine();
  out.BlankLine();
}

}  // namespace temprix
