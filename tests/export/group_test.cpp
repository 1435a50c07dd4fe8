// `temprix-export group`: the table and the composition of a folder of tests against the
// core's scores, in CSV, HTML and PDF.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "core/files/test_file.h"
#include "core/group/exported_test.h"
#include "core/pages/group_overview.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "tests/export/export_harness.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using export_test::ParseCsv;
using export_test::RunTool;

// Runs the built program on a folder of score fixtures and holds its table to what the core makes
// of the same bytes. GroupFolder writes the fixtures and works out an Expected row for each,
// sorted into the order the table is to have. The CSV test compares those rows column by column,
// while the HTML and PDF are reduced to plain words by Words and searched for the same values.
// Each test builds its own GroupFolder before running the program, because the paths it passes are
// relative.
std::string Words(const std::string& text, bool html) {
  std::string out;
  bool inTag = false;
  for (char c : text) {
    if (html && c == '<') inTag = true;
    // Decided between the two tag checks, so both angle brackets count as part of the tag and a
    // cell's text ends up parted from its neighbour's by one blank.
    bool blank = inTag || c == ' ' || c == '\n' || c == '\r' || c == '\f';
    if (html && c == '>') inTag = false;
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  if (!html) return out;
  // The ampersand is decoded last: decoded first, an escaped entity name in the text would turn
  // into a bracket or quote that the page does not show.
  for (auto [entity, c] :
       {std::pair{"&#39;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
    for (size_t at; (at = out.find(entity)) != std::string::npos;)
      out.replace(at, std::strlen(entity), c);
  }
  return out;
}

// What the core makes of one fixture: the row the table is to show.
struct Expected {
  std::string file, name, date;
  // Counted from 1 like the core's tally; slot 0 stays unused.
  std::array<int, kTemperaments + 1> total{};
  // The one major temperament, or on a tie the tied names with a blank between them.
  std::string major;
  bool tied = false;
  bool complete = false;
  std::string status;
};

// The fixtures in a folder two deep, and the core's view of each.
struct GroupFolder {
  // Declared first, so the machine is set up before the constructor's body writes to relative
  // paths.
  testing::TestMachine m;
  std::vector<Expected> expected;
  GroupFolder() {
    fs::create_directories("class/one");
    for (const auto& c : export_test::ScoreCases()) {
      std::string file = std::string(c.name) + ".TST";
      std::ofstream("class/one/" + file, std::ios::binary) << c.bytes;
      TestRecord t;
      // The expected values come from the bytes written, not from the record behind them, so the
      // hand-edited fixtures are judged by what a reader of the file gets.
      ReadTestItems(c.bytes, t);
      ExportedTest core = ScoreForExport(file, t);
      Expected e;
      e.file = file;
      e.name = ValidUtf8(Cp437Name(t.takerName));
      // Kept as stored; the CSV test converts it to UTF-8 when it compares.
      e.date = t.testDate;
      for (int k = 1; k <= kTemperaments; ++k) e.total[k] = core.scores.tally[k].total;
      e.tied = core.scores.Tied();
      for (const std::string& n : TiedTemperaments(core.scores)) {
        e.major += (e.major.empty() ? "" : " ") + n;
      }
      if (!e.tied) e.major = MajorOf(core.scores);
      e.complete = IsComplete(t);
      // Held to 1 through 40 for display: UNBEGUN stores group 0 and reads "Group 1 of 40",
      // PARTIAL reads "Group 17 of 40".
      int group = std::clamp(static_cast<int>(t.currentGroup), 1, kGroups);
      e.status = e.complete ? "Complete" : "Group " + std::to_string(group) + " of 40";
      expected.push_back(e);
    }
    // The order a facilitator reads: complete tests by name, then the unfinished ones.
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
      if (a.complete != b.complete) return a.complete;
      auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
      };
      // Names compare without regard to ASCII case and the file name settles equal ones. Among the
      // unfinished, UNBEGUN's empty name puts it before ANN.
      if (lower(a.name) != lower(b.name)) return lower(a.name) < lower(b.name);
      return a.file < b.file;
    });
  }
  static std::string Cp437Name(const std::string& cp437) { return Cp437ToUtf8(cp437); }
  int Majors(int t) const {
    return static_cast<int>(std::count_if(expected.begin(), expected.end(), [&](const auto& e) {
      return e.complete && !e.tied && e.major == TemperamentTitle(kTemperamentCode[t]);
    }));
  }
  // A tie counts only in a complete test: TIE is counted, UNBEGUN, with all four level at nought,
  // is not.
  int Ties() const {
    return static_cast<int>(std::count_if(expected.begin(), expected.end(),
                                          [](const auto& e) { return e.complete && e.tied; }));
  }
};

TEST(ExportGroup, TheCsvTableAgainstTheCore) {
  GroupFolder g;
  // The closing slash is deliberate input: the file column must still hold the bare name.
  testing::ProgramRun run = RunTool("temprix-export", {"group", "--format", "csv", "class/one/"});
  ASSERT_EQ(run.status, 0) << run.err;
  auto rows = ParseCsv(run.out);
  ASSERT_EQ(rows.size(), g.expected.size() + 1);
  EXPECT_EQ(rows[0],
            (std::vector<std::string>{"file", "name", "date", "sanguine_total", "choleric_total",
                                      "melancholy_total", "phlegmatic_total", "major", "status"}));
  for (size_t i = 0; i < g.expected.size(); ++i) {
    const Expected& e = g.expected[i];
    const auto& row = rows[i + 1];
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[0], e.file) << "the file's own name, no folder";
    EXPECT_EQ(row[1], e.name);
    EXPECT_EQ(row[2], Cp437ToUtf8(e.date));
    // Totals for temperaments 1 to 4 stand in columns 3 to 6.
    for (int t = 1; t <= kTemperaments; ++t) EXPECT_EQ(row[2 + t], std::to_string(e.total[t]));
    // For the fixture TIE this is "tie: Sanguine Choleric Melancholy".
    EXPECT_EQ(row[7], e.tied ? "tie: " + e.major : e.major) << e.file;
    EXPECT_EQ(row[8], e.status) << e.file;
  }
}

TEST(ExportGroup, TheCompositionAndTheCautionInHtmlAndPdf) {
  GroupFolder g;
  ASSERT_EQ(RunTool("temprix-export", {"group", "-o", "g.pdf", "class"}).status, 0)
      << "a folder of folders holds no tests of its own";
  // Names the same g.pdf as the run before, so the checks below read the listing of class/one.
  testing::ProgramRun pdf = RunTool("temprix-export", {"group", "-o", "g.pdf", "class/one"});
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  // With neither a format nor an output file, the page comes as HTML on standard output.
  testing::ProgramRun html = RunTool("temprix-export", {"group", "class/one"});
  ASSERT_EQ(html.status, 0) << html.err;
  std::string pdfText = Words(testing::PdfText("g.pdf"), false);
  std::string htmlText = Words(html.out, true);
  int complete = static_cast<int>(std::count_if(g.expected.begin(), g.expected.end(),
                                                [](const auto& e) { return e.complete; }));
  for (const std::string* text : {&pdfText, &htmlText}) {
    // The caution goes through Words as well, so its own line breaks cannot differ from those of
    // the page.
    EXPECT_NE(text->find(Words(kGroupCaution, false)), std::string::npos) << *text;
    EXPECT_LT(text->find(Words(kGroupCaution, false)), text->find("Composition"))
        << "the caution at the head";
    EXPECT_NE(text->find(std::to_string(g.expected.size()) + " tests: " + std::to_string(complete) +
                         " complete"),
              std::string::npos);
    for (int t = 1; t <= kTemperaments; ++t) {
      std::string share = TemperamentTitle(kTemperamentCode[t]) + " " + std::to_string(g.Majors(t));
      EXPECT_NE(text->find(share), std::string::npos) << share << "\n" << *text;
    }
    EXPECT_NE(text->find("Tie for first " + std::to_string(g.Ties())), std::string::npos);
    // The table's rows in their order, each with its four totals.
    size_t at = text->find("Status");
    ASSERT_NE(at, std::string::npos);
    for (const Expected& e : g.expected) {
      std::string totals;
      // COMPLETE gives " 11 4 12 13"; the leading blank keeps the first total from matching the
      // tail of a longer number.
      for (int t = 1; t <= kTemperaments; ++t) totals += " " + std::to_string(e.total[t]);
      // Searching on from the row before is what checks the order: a row printed too early is not
      // found again after it.
      size_t next = text->find(e.file, at);
      ASSERT_NE(next, std::string::npos) << e.file << " after " << at << "\n" << *text;
      EXPECT_NE(text->find(totals, next), std::string::npos) << e.file;
      EXPECT_NE(text->find(e.status, next), std::string::npos) << e.file;
      at = next;
    }
    EXPECT_EQ(text->find("class/one"), std::string::npos) << "no folder shown";
  }
  EXPECT_TRUE(testing::PdfFontsEmbedded("g.pdf"));
}

TEST(ExportGroup, FilesThatAreNoTestsAreNamedAndTheRestListed) {
  GroupFolder g;
  // Two lines where a test file has 42.
  std::ofstream("class/one/BROKEN.TST") << "\"A\",\"B\"\r\n1,2\r\n";
  testing::ProgramRun run = RunTool("temprix-export", {"group", "-o", "g.csv", "class/one"});
  // A bad file makes the status 1, yet the table is still written with every good test in it.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("BROKEN.TST: not a test file"), std::string::npos) << run.err;
  EXPECT_EQ(ParseCsv(ReadWholeFile("g.csv")).size(), g.expected.size() + 1);
  // Status 2 marks a command that cannot be run as given, here a format the group has not got or
  // no input at all, apart from the 1 for a bad file.
  EXPECT_EQ(RunTool("temprix-export", {"group", "--format", "svg", "class/one"}).status, 2);
  EXPECT_EQ(RunTool("temprix-export", {"group"}).status, 2);
}

}  // namespace
}  // namespace temprix
