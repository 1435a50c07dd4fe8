// `temprix-export scores`: every case of the table in both formats, with the numbers the
// results screen shows for the same file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/config/configuration.h"
#include "core/files/test_file.h"
#include "core/group/exported_test.h"
#include "core/group/scores_csv.h"
#include "core/group/test_date.h"
#include "core/group/test_sources.h"
#include "export/scores_json.h"
#include "platform/dos_files.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/results/results_screen.h"
#include "screens/screen_table.h"
#include "tests/export/export_harness.h"
#include "tests/support/machine.h"
#include "ui/frame.h"
#include "ui/mouse.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using export_test::ParseCsv;
using export_test::RunTool;
using export_test::ScoreCases;

// The numbers of the results screen for a test file, read off the screen: per temperament
// strengths, weaknesses, total and rank, and the verdict's first line.
struct ScreenScores {
  // Sixteen entries, four for each temperament in the fixed order, so the total of temperament t,
  // counted from 0, is at t * 4 + 2.
  std::vector<std::string> numbers;
  std::string verdict;
};

// A row of blanks comes out empty: the first erase then takes the whole string, and the second
// finds nothing, whose position plus one wraps to 0.
std::string Trimmed(std::string s) {
  s.erase(0, s.find_first_not_of(' '));
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Draws the real results screen for a file and reads the figures back, which gives the CSV test a
// second source for its numbers besides the export's own code. The file is read into p.test after
// the frame is drawn and before the screen runs, because the screen computes from that record.
ScreenScores ResultsScreenFor(const std::string& fileBytes) {
  testing::TestMachine m;
  Program p{m.host};
  p.config = DefaultConfiguration();
  p.scope = ErrorScope::General;
  DetectMouse(p);
  DrawMainFrame(p, p.test);
  ReadTestItems(fileBytes, p.test);
  // No keys are typed for this run, so ScriptEnded is the expected way out of the screen and not a
  // failure; what was drawn remains to be read.
  try {
    RunScreens(p, {Screen::ShowResults, kResultsCompute});
  } catch (const testing::ScriptEnded&) {
  }
  ScreenScores s;
  // Right of the bars: strengths, weaknesses, total and rank, however wide they run.
  for (int row : {8, 10, 12, 14}) {
    std::istringstream counts(m.Row(row, 50, 74));
    // Splitting at blanks keeps wide values whole, such as the ones that ODD's mark of 1000 leads
    // to.
    for (std::string n; counts >> n;) s.numbers.push_back(n);
  }
  // Two rows joined by a bar, so one search covers both the tie's wording and the name of the
  // major temperament.
  s.verdict = Trimmed(m.Row(17, 2, 79)) + "|" + Trimmed(m.Row(18, 2, 79));
  return s;
}

// Holds all the cases as files for as long as the object lives. The tests name those files without
// a path, so one must be built before the program is run.
struct Folder {
  testing::TempDir dir;
  Folder() {
    for (const auto& c : ScoreCases()) {
      std::ofstream(dir.Path() / (std::string(c.name) + ".TST"), std::ios::binary) << c.bytes;
    }
  }
};

// Runs the whole folder through the program once, then draws the results screen for each file and
// compares its figures with that file's row.
TEST(ExportScores, EveryCaseGivesTheNumbersOfTheResultsScreen) {
  Folder f;
  testing::ProgramRun run = RunTool("temprix-export", {"scores", "."});
  ASSERT_EQ(run.status, 0) << run.err;
  auto rows = ParseCsv(run.out);
  const auto cases = ScoreCases();
  ASSERT_EQ(rows.size(), cases.size() + 1);
  EXPECT_EQ(run.out.substr(0, run.out.find("\r\n")) + "\r\n", CsvHeader());
  // Folder order: the upper-cased names in byte order.
  std::vector<std::string> names;
  for (const auto& c : cases) names.push_back(std::string("./") + c.name + ".TST");
  // The names are all in capitals, so a plain sort gives the same order: COMMA, COMPLETE, CP437
  // and so on to UNBEGUN.
  std::sort(names.begin(), names.end());
  for (size_t i = 0; i < names.size(); ++i) {
    const auto& row = rows[i + 1];
    // Must hold before the columns up to 24 are read by number below.
    ASSERT_EQ(row.size(), 26u) << names[i];
    EXPECT_EQ(row[0], names[i]);
    const auto* c = &cases[0];
    // The rows are in name order and the cases are not, so the case is looked up by name to get
    // its bytes.
    for (const auto& candidate : cases) {
      if (names[i] == std::string("./") + candidate.name + ".TST") c = &candidate;
    }
    ScreenScores screen = ResultsScreenFor(c->bytes);
    // Screen number k belongs in column 6 + k: the first temperament's total, k = 2, is in column
    // 8.
    for (size_t k = 0; k < 16; ++k) {
      EXPECT_EQ(row[6 + k], screen.numbers[k]) << c->name << " column " << 6 + k;
    }
    bool tie = screen.verdict.find("Tied Score") != std::string::npos;
    EXPECT_EQ(row[23] == "tie", tie) << c->name;
    // The tied ones by the screen's own totals, in the fixed order.
    std::string tied;
    int best = 0;
    // The highest total on the screen, found here anew so that the tied names do not rest on the
    // export's own ranking.
    for (int t = 0; t < 4; ++t) best = std::max(best, std::stoi(screen.numbers[t * 4 + 2]));
    // Without a tie the loop does not run, and the column must then be empty.
    for (int t = 0; t < 4 && tie; ++t) {
      if (std::stoi(screen.numbers[t * 4 + 2]) != best) continue;
      tied += (tied.empty() ? "" : " ") + TemperamentTitle(kTemperamentCode[t + 1]);
    }
    EXPECT_EQ(row[24], tied) << c->name;
    if (!tie) {
      std::string major = row[23];
      // The screen writes the name in capitals and the CSV does not.
      for (char& ch : major) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_NE(screen.verdict.find("Is - " + major), std::string::npos) << c->name;
    }
  }
}

// The fields that are not the scores, case by case.
TEST(ExportScores, NamesDatesStatesAndCountsAsTheFileHoldsThem) {
  struct Expected {
    const char* name;
    const char* takerName;
    const char* date;
    const char* complete;
    const char* currentGroup;
    const char* skippedCount;
    const char* major;
  };
  // In CP437 the bytes 87 and 81 are the accented letters, and code 1 is that code page's smiling
  // face, which must come through as a character. NEGSKIP shows that a count below zero is passed
  // on as it stands.
  const Expected expected[] = {
      {"COMPLETE", "JONES", "06-15-2026", "1", "40", "0", "Phlegmatic"},
      {"PARTIAL", "ANN", "06-15-2026", "0", "17", "2", "Choleric"},
      {"TIE", "TIED", "06-15-2026", "1", "40", "0", "tie"},
      {"UNBEGUN", "", "", "0", "0", "0", "tie"},
      {"COMMA", "SMITH, JOHN", "06-15-2026", "1", "40", "0", "Phlegmatic"},
      {"QUOTE", "O\"Brien", "12-24-2026", "1", "40", "0", "Phlegmatic"},
      {"CP437", "Fran\u00e7ois M\u00fcller \u263A", "06-15-2026", "1", "40", "0", "Phlegmatic"},
      {"NEGSKIP", "NEG", "", "1", "40", "-50", "Phlegmatic"},
  };
  Folder f;
  for (const Expected& e : expected) {
    // Given without "./", the name must come back in the file column just as it was given.
    std::string file = std::string(e.name) + ".TST";
    testing::ProgramRun run = RunTool("temprix-export", {"scores", file});
    ASSERT_EQ(run.status, 0) << run.err;
    auto rows = ParseCsv(run.out);
    ASSERT_EQ(rows.size(), 2u) << e.name;
    // The first six columns, then column 23, which holds the major temperament or the word tie.
    std::vector<std::string> got(rows[1].begin(), rows[1].begin() + 6);
    got.push_back(rows[1][23]);
    EXPECT_EQ(got, (std::vector<std::string>{file, e.takerName, e.date, e.complete, e.currentGroup,
                                             e.skippedCount, e.major}));
  }
}

// Checks the quoting rule first on single fields, then in whole rows, where the fields that need
// no quotes must stay bare.
TEST(ExportScores, CsvQuotesWhatWouldSplitAField) {
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("SMITH, JOHN"), "\"SMITH, JOHN\"");
  EXPECT_EQ(CsvField("O\"Brien"), "\"O\"\"Brien\"");
  EXPECT_EQ(CsvField("two\r\nlines"), "\"two\r\nlines\"");
  Folder f;
  testing::ProgramRun run = RunTool("temprix-export", {"scores", "COMMA.TST", "QUOTE.TST"});
  EXPECT_NE(run.out.find("\r\nCOMMA.TST,\"SMITH, JOHN\",06-15-2026,"), std::string::npos);
  EXPECT_NE(run.out.find("\r\nQUOTE.TST,\"O\"\"Brien\",12-24-2026,"), std::string::npos);
  // The last row ends with CR LF too.
  EXPECT_EQ(run.out.substr(run.out.size() - 2), "\r\n");
}

TEST(ExportScores, JsonHoldsTheMarksTheSkipsAndTheTieAndIsWellFormed) {
  Folder f;
  testing::ProgramRun run = RunTool("temprix-export", {"scores", "--format=json", "."});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(export_test::WellFormedJson(run.out)) << run.out;
  // Cuts one test's object out of the output, from its file key to the next closing brace. This
  // relies on the object having no braces inside it, neither nested nor in a name.
  auto object = [&](const std::string& name) {
    size_t at = run.out.find("\"file\": \"./" + name + ".TST\"");
    EXPECT_NE(at, std::string::npos) << name;
    return run.out.substr(at, run.out.find('}', at) - at);
  };
  std::string odd = object("ODD");
  // The inner lists start at the first word, without the unused slot 0 of the record: {0, 2, 0, 0,
  // 0} becomes [2, 0, 0, 0]. Marks outside 0 and 1 are exported unchanged.
  EXPECT_NE(odd.find("\"marks\": [[2, 0, 0, 0], [-1, 0, 0, 0], [1, 0, 0, 0]"), std::string::npos);
  // Groups 21 and 22 follow each other, so the fraction and the large mark are found side by side.
  EXPECT_NE(odd.find("[0.5, 0.5, 0, 0], [0, 0, 0, 1000]"), std::string::npos);
  EXPECT_NE(odd.find("\"current_group\": 41,"), std::string::npos);
  EXPECT_NE(odd.find("\"skipped_count\": 45,"), std::string::npos);
  EXPECT_NE(odd.find("\"skipped\": [2.5, 0, 0"), std::string::npos) << "held to the list's 40";
  // Equal positions mean that the first skipped list is the empty one: a count of -50 gives no
  // entries. The closing quote keeps skipped_count from matching.
  EXPECT_EQ(object("NEGSKIP").find("\"skipped\": []"), object("NEGSKIP").find("\"skipped\""));
  std::string partial = object("PARTIAL");
  EXPECT_NE(partial.find("\"complete\": false,"), std::string::npos);
  // The record also has a 12 in the third place, but the count of 2 ends the list before it.
  EXPECT_NE(partial.find("\"skipped\": [3, 9]"), std::string::npos);
  std::string tie = object("TIE");
  EXPECT_NE(tie.find("\"major\": \"tie\""), std::string::npos);
  EXPECT_NE(tie.find("\"tied\": [\"Sanguine\", \"Choleric\", \"Melancholy\"]"), std::string::npos);
  EXPECT_NE(object("UNBEGUN").find(
                "\"tied\": [\"Sanguine\", \"Choleric\", \"Melancholy\", \"Phlegmatic\"]"),
            std::string::npos);
  EXPECT_NE(object("COMPLETE").find("\"tied\": [],"), std::string::npos) << "empty without a tie";
  EXPECT_NE(object("QUOTE").find("\"name\": \"O\\\"Brien\""), std::string::npos);
}

// The stored date as YYYY-MM-DD, or nothing, in the CSV's last column and the JSON alike.
TEST(ExportScores, IsoDateOfTheStoredDate) {
  const struct {
    const char* stored;
    // The cases mark out the rules: month, day, year with one kind of separator, dash or slash,
    // and one or two digits for month and day. A year has two or four digits, two-digit years up
    // to 49 fall in the 2000s and from 50 in the 1900s, and the day must exist. So 02-29-00 is
    // good, as 2000 was a leap year, and 02-29-2023 is not.
    const char* iso;  // empty: none
  } cases[] = {
      {"06-15-2026", "2026-06-15"},
      {"6/5/2026", "2026-06-05"},
      {"12-31-49", "2049-12-31"},
      {"01-01-50", "1950-01-01"},
      {"1/2/99", "1999-01-02"},
      {"02-29-2024", "2024-02-29"},
      {"02-29-00", "2000-02-29"},
      {" 06-15-2026 ", "2026-06-15"},
      {"02-29-2023", ""},
      {"02-30-2024", ""},
      {"13-01-2026", ""},
      {"00-10-2026", ""},
      {"04-31-2026", ""},
      {"06-00-2026", ""},
      {"06-15-202", ""},
      {"06-15-20261", ""},
      {"06-15-2", ""},
      {"06/15-2026", ""},
      {"006-15-2026", ""},
      {"06.15.2026", ""},
      {"June 15, 2026", ""},
      {"", ""},
      {"06-15-2026x", ""},
  };
  testing::TempDir dir;
  ScoresJson json;
  for (const auto& c : cases) {
    EXPECT_EQ(IsoDate(c.stored).value_or(""), c.iso) << c.stored;
    TestRecord record;
    record.testDate = c.stored;
    ExportedTest scored = ScoreForExport("T.TST", record);
    // CsvRow gives a row without the header, so the first row parsed is the test's own.
    auto row = ParseCsv(CsvRow(scored)).front();
    ASSERT_EQ(row.size(), 26u);
    EXPECT_EQ(row[25], c.iso) << c.stored;
    std::string object = json.Object(scored);
    // An empty expected date is left empty in the CSV but must be null in the JSON, not an empty
    // string.
    std::string want =
        *c.iso ? std::string("\"date_iso\": \"") + c.iso + "\"" : "\"date_iso\": null";
    EXPECT_NE(object.find(want), std::string::npos) << c.stored << object;
  }
}

TEST(ExportScores, JsonNumbersAndStrings) {
  EXPECT_EQ(JsonNumber(0), "0");
  EXPECT_EQ(JsonNumber(-50), "-50");
  EXPECT_EQ(JsonNumber(0.5f), "0.5");
  EXPECT_EQ(JsonNumber(-0.25f), "-0.25");
  EXPECT_EQ(JsonNumber(1e30f), "1E+30");
  // JSON has no way to write infinity, so null stands in its place.
  EXPECT_EQ(JsonNumber(std::numeric_limits<float>::infinity()), "null");
  // A quote and a backslash get a backslash, and control codes, 7F among them, are written as four
  // hex digits.
  EXPECT_EQ(JsonString("a\"b\\c\x01\x7f"), "\"a\\\"b\\\\c\\u0001\\u007f\"");
  // Each byte that cannot be part of valid UTF-8 becomes one replacement character: FF gives one,
  // the overlong pair C0 AF two, the surrogate ED A0 80 three. The good pair C3 A9 is kept.
  EXPECT_EQ(ValidUtf8("ok \xC3\xA9 \xFF \xC0\xAF \xED\xA0\x80"),
            "ok \u00e9 \uFFFD \uFFFD\uFFFD \uFFFD\uFFFD\uFFFD");
  EXPECT_TRUE(export_test::WellFormedJson("[" + JsonString(ValidUtf8("\xFE\x01\"")) + "]"));
}

TEST(ExportScores, AFolderStandsForItsTestFilesInNameOrder) {
  testing::TempDir dir;
  for (const char* name : {"b.tst", "A.TST", "c.Tst", "notes.txt", "_x.TST", "a2.TST"}) {
    // The content is no test at all, so the listing must go by name alone, with the extension in
    // either case.
    std::ofstream(dir.Path() / name) << "x";
  }
  // A folder with a fitting name must not be listed as a test.
  fs::create_directory(dir.Path() / "SUB.TST");
  std::vector<std::string> shown;
  // The two slashes at the end must come out as one in the names shown.
  for (const TestSource& s : FolderTests(dir.Path().string() + "//")) {
    shown.push_back(s.shown.substr(dir.Path().string().size()));
  }
  // A.TST is before a2.TST because a full stop sorts below a digit. The underscore follows the
  // capitals but would precede small letters, so its place at the end shows that names are
  // compared in upper case.
  EXPECT_EQ(shown, (std::vector<std::string>{"/A.TST", "/a2.TST", "/b.tst", "/c.Tst", "/_x.TST"}))
      << "upper-cased byte order: digits before letters before the underscore";
}

TEST(ExportScores, StandardInputAndFilesThatAreNoTestFiles) {
  Folder f;
  // Three lines only, and the third has five items, so it cannot be read as a whole test.
  std::ofstream("SHORT.TST") << "\"A\",\"B\"\r\n1,0,0\r\n1,0,0,0,0\r\n";
  // The first case is COMPLETE, which is why the row for standard input must carry the name JONES.
  std::string complete = ScoreCases()[0].bytes;
  testing::ProgramRun run =
      RunTool("temprix-export", {"scores", "SHORT.TST", "-", "MISSING.TST", "TIE.TST"}, complete);
  // The bad and the missing file set the status, though the command goes on past both of them.
  EXPECT_EQ(run.status, 1);
  auto rows = ParseCsv(run.out);
  ASSERT_EQ(rows.size(), 3u) << "the good ones are still exported, no half row";
  EXPECT_EQ(rows[1][0], "-");
  EXPECT_EQ(rows[1][1], "JONES");
  EXPECT_EQ(rows[2][0], "TIE.TST");
  EXPECT_NE(run.err.find("temprix-export: SHORT.TST: not a test file"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("MISSING.TST"), std::string::npos) << run.err;
}

TEST(ExportScores, OutputToAFile) {
  Folder f;
  testing::ProgramRun run = RunTool("temprix-export", {"scores", "-o", "out.csv", "TIE.TST"});
  EXPECT_EQ(run.status, 0);
  // With an output file named, nothing may go to standard output as well.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ParseCsv(ReadWholeFile("out.csv")).size(), 2u);
}

}  // namespace
}  // namespace temprix
