#include "export/report_text.h"

#include "core/reports/phrase_chart.h"
#include "core/reports/report_writer.h"
#include "core/reports/score_sheet.h"
#include "core/scoring/score_summary.h"

namespace temprix {

std::string ReportText(const TestRecord& test, const DosFiles& files, const ReportChoice& choice) {
  TestRecord scored = test;
  ScoreSummary scores;
  // As the print menu scores a complete test before the sheet; the charts follow its ranking.
  ScoreTest(scored, scores);
  std::string bytes;
  ReportWriter out([&bytes](std::string_view line) { bytes += line; });
  if (choice.sheet) {
    WriteScoreSheet(out, ReadSheetWords(files), scored, scores, [](int) {});
  }
  if (choice.chart) {
    int last = choice.allProfiles ? kTemperaments : 1;
    for (int position = 1; position <= last; ++position) {
      WritePhraseChart(out, files, scores.rankOrder[position], [](int) {});
    }
  }
  return bytes;
}

}  // namespace temprix
