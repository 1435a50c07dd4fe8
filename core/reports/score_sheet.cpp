/*
 * Prints the two-page score sheet: the word groups with their marks and counts, then a boxed bar
 * graph. WriteScoreSheet takes the words from ReadSheetWords and scores worked out beforehand from
 * the same test, as nothing here recounts the marks. The layout hangs on fixed columns, and text
 * that overruns one makes the writer begin a new line.
 */
#include "core/reports/score_sheet.h"

#include <algorithm>

#include "core/files/item_reader.h"
#include "core/reports/report_writer.h"
#include "platform/dos_files.h"

namespace temprix {

namespace {

constexpr int kGraphCells = 30;
// Where each temperament's column starts on page one, and its "Sub:" and "Totals:" counts.
constexpr std::array<int, kTemperaments + 1> kWordColumn = {0, 0, 22, 41, 60};
// Slot 0 is unused, so temperament numbers index directly.
constexpr std::array<int, kTemperaments + 1> kCountColumn = {0, 9, 26, 45, 64};

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

void NameAndDate(ReportWriter& out, const TestRecord& test) {
  out.Text("Name:  ").Text(test.takerName).Column(58).Text("Date:  ").Text(test.testDate);
  out.EndLine();
}

void ColumnHeadings(ReportWriter& out) {
  out.Column(8).Text("SANGUINE").Column(25).Text("CHOLERIC").Column(44).Text("MELANCHOLY");
  out.Column(63).Text("PHLEGMATIC").EndLine();
}

// Prints one group's four words, with an asterisk before each marked one. AnswerKey finds where
// temperament t's mark is kept in group g.
void GroupLine(ReportWriter& out, const SheetWords& words, const TestRecord& test, int g) {
  out.Number(g);
  // The extra blank makes " 9 " as wide as " 10 ", so the first word lines up without a Column
  // call.
  if (g < 10) out.Text(" ");
  for (int t = 1; t <= kTemperaments; ++t) {
    if (t > 1) out.Column(kWordColumn[t]);
    bool marked = test.selected[g][AnswerKey(g, t)] == 1;
    out.Text(marked ? "*" : " ").Text(words[g][t]);
  }
  out.EndLine();
}

// The count is a callable from temperament number to figure. Labels may have up to eight
// characters, since the first bracket stands in column 9.
template <typename Count>
void CountLine(ReportWriter& out, std::string_view label, Count count) {
  out.Text(label);
  for (int t = 1; t <= kTemperaments; ++t) {
    out.Column(kCountColumn[t]).Text("(").Number(count(t)).Text(")");
  }
  out.EndLine();
}

// Covers twenty groups from first, so the calls with 1 and 21 print groups 1 to 40. The callback
// runs when a group's line has already gone to the sink.
void HalfPage(ReportWriter& out, const SheetWords& words, const TestRecord& test, int first,
              const std::function<void(int)>& afterGroupLine) {
  ColumnHeadings(out);
  for (int g = first; g < first + 20; ++g) {
    GroupLine(out, words, test, g);
    afterGroupLine(g);
  }
  out.BlankLine();
}

void WordPage(ReportWriter& out, const SheetWords& words, const TestRecord& test,
              const ScoreSummary& s, const std::function<void(int)>& afterGroupLine) {
  out.Column(25).Text("PERSONALITY TEMPRIX SCORE SHEET").EndLine();
  out.BlankLine();
  NameAndDate(out, test);
  out.BlankLine();
  out.Column(35).Text("STRENGTHS").EndLine();
  out.BlankLine();
  HalfPage(out, words, test, 1, afterGroupLine);
  CountLine(out, "Sub:", [&](int t) { return s.tally[t].strengths; });
  out.BlankLine();
  out.BlankLine();
  out.Column(35).Text("WEAKNESSES").EndLine();
  out.BlankLine();
  HalfPage(out, words, test, 21, afterGroupLine);
  CountLine(out, "Sub:", [&](int t) { return s.tally[t].weaknesses; });
  out.Text(std::string(75, '_')).EndLine();
  out.BlankLine();
  CountLine(out, "Totals:", [&](int t) { return s.tally[t].total; });
  out.FormFeed();
}

void GraphLine(ReportWriter& out, const ScoreSummary& s, int t) {
  std::string name(TemperamentName(kTemperamentCode[t]));
  name.resize(13, ' ');
  // Clamping keeps both repeat counts from going negative, which the casts would turn into huge
  // sizes. A length of 12 gives 12 full and 18 shaded cells, so the bar is 30 wide in each row.
  int cells = std::clamp(s.barLength[t], 0, kGraphCells);
  out.Column(5).Text("\xBA ").Text(name);
  out.Text(std::string(static_cast<size_t>(cells), '\xDB'));
  out.Text(std::string(static_cast<size_t>(kGraphCells - cells), '\xB0'));
  // A two-digit number with its blanks fills columns 53 to 56 and ends just before 57; a wider one
  // would break the line.
  out.Column(53).Number(s.tally[t].strengths).Column(57).Number(s.tally[t].weaknesses);
  out.Column(63).Number(s.tally[t].total).Column(70).Number(s.rank[t]).Column(74).Text("\xBA");
  out.EndLine();
}

void GraphPage(ReportWriter& out, const TestRecord& test, const ScoreSummary& s) {
  out.BlankLine();
  out.Column(25).Text("PERSONALITY TEMPRIX SCORE GRAPH").EndLine();
  out.BlankLine();
  NameAndDate(out, test);
  out.BlankLine();
  out.BlankLine();
  out.Column(5).Text("\xC9" + Repeat("\xCD", 68) + "\xBB").EndLine();
  // 48 blanks and 20 characters of headings make the 68 between the borders, and put S in column
  // 54, over the first digit of the strengths.
  out.Column(5).Text("\xBA" + std::string(48, ' ') + "S   W   Total  Rank \xBA").EndLine();
  for (int t = 1; t <= kTemperaments; ++t) {
    GraphLine(out, s, t);
    out.Column(5).Text("\xBA" + std::string(68, ' ') + "\xBA").EndLine();
  }
  out.Column(5).Text("\xC8" + Repeat("\xCD", 68) + "\xBC").EndLine();
  out.BlankLine();
  out.FormFeed();
}

}  // namespace

SheetWords ReadSheetWords(const DosFiles& files) {
  ItemReader items(ReadWholeFile(files.ToHost("PTL.DAT"), kScoreSheetWordsLimit));
  SheetWords words;
  for (int t = 1; t <= kTemperaments; ++t) {
    // The file holds the words temperament by temperament while the sheet is indexed by group
    // first, so the order of these loops must follow the file.
    for (int g = 1; g <= kGroups; ++g) words[g][t] = items.ReadText();
  }
  return words;
}

void WriteScoreSheet(ReportWriter& out, const SheetWords& words, const TestRecord& test,
                     const ScoreSummary& scores, const std::function<void(int)>& afterGroupLine) {
  WordPage(out, words, test, scores, afterGroupLine);
  GraphPage(out, test, scores);
}

}  // namespace temprix
