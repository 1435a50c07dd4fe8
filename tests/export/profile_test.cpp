// `temprix-export profile`: the one-page profile against the core's own scores, in each of
// its forms, for a major temperament, a tie and a test not complete.
#include <gtest/gtest.h>

#include <fstream>

#include "core/files/test_file.h"
#include "core/group/exported_test.h"
#include "core/pages/profile_document.h"
#include "export/report_text.h"
#include "platform/dos_files.h"
#include "tests/export/export_harness.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

using export_test::RunTool;

// Text with every tag a blank and every run of white space one blank, as a reader sees it.
std::string Words(const std::string& text, bool html) {
  std::string out;
  bool inTag = false;
  for (char c : text) {
    if (html && c == '<') inTag = true;
    // Tested while the closing bracket still counts as in the tag, so no bracket reaches the text.
    // Entities are left as they stand, so a phrase looked for in the HTML must be one the page
    // writes without them.
    bool blank = inTag || c == ' ' || c == '\n' || c == '\r' || c == '\f' || c == '\t';
    if (html && c == '>') inTag = false;
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// The cases are built once and kept for the whole run, so the reference returned stays valid. An
// unknown name throws, which fails the test instead of letting it go on with empty bytes.
const std::string& CaseBytes(const char* name) {
  static const auto cases = export_test::ScoreCases();
  for (const auto& c : cases) {
    if (std::string(c.name) == name) return c.bytes;
  }
  throw std::runtime_error(name);
}

// Gives the core's reading of the same bytes the program is handed, so both sides start from one
// file.
TestRecord RecordOf(const std::string& bytes) {
  TestRecord t;
  ReadTestItems(bytes, t);
  return t;
}

// The profile's words of a test in each form: pdftotext's of the PDF, the HTML's text.
struct Forms {
  std::string pdf;
  std::string html;
  // Pages and fonts are taken from the PDF alone.
  int pages = 0;
  bool fontsEmbedded = false;
};

// Each call writes T.TST and T.pdf anew in the current folder, so a test can call it for one case
// after another. The status checks are EXPECT because gtest's ASSERT can only leave a function
// that returns nothing. The two readings of the PDF are joined with a bar between them, so that no
// phrase is matched across the join.
Forms ProfileForms(const std::string& bytes, const std::string& paper = "a4") {
  // The unnamed stream is closed at the end of this statement, so the bytes are on disk before the
  // program opens the file.
  std::ofstream("T.TST", std::ios::binary) << bytes;
  Forms f;
  testing::ProgramRun pdf =
      RunTool("temprix-export", {"profile", "--paper", paper, "-o", "T.pdf", "T.TST"});
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  // Without a format or an output file the profile is HTML on standard output; the paper is given
  // for the PDF only.
  testing::ProgramRun html = RunTool("temprix-export", {"profile", "T.TST"});
  EXPECT_EQ(html.status, 0) << html.err;
  // As laid out (the chart's rows), and in reading order (the columns' text).
  f.pdf = Words(testing::PdfText("T.pdf"), false) + " | " +
          Words(testing::RunProgram("/usr/bin/pdftotext", {"pdftotext", "T.pdf", "-"}).out, false);
  f.html = Words(html.out, true);
  f.pages = testing::PdfPageCount("T.pdf");
  f.fontsEmbedded = testing::PdfFontsEmbedded("T.pdf");
  return f;
}

// A chart row as both forms read: the name, the counts drawn in the bars (none for a zero)
// and the total.
std::string ChartRow(const ScoreSummary& s, int t) {
  std::string row = TemperamentTitle(kTemperamentCode[t]);
  // A temperament with a single mark reads "Sanguine 1 1", one count and the total, whichever half
  // the mark is in; with none it reads "Sanguine 0".
  if (s.tally[t].strengths) row += " " + std::to_string(s.tally[t].strengths);
  if (s.tally[t].weaknesses) row += " " + std::to_string(s.tally[t].weaknesses);
  return row + " " + std::to_string(s.tally[t].total);
}

TEST(ExportProfile, TheMajorTemperamentWithTheCoresScores) {
  testing::TestMachine m;
  const std::string& bytes = CaseBytes("COMPLETE");
  ExportedTest core = ScoreForExport("T.TST", RecordOf(bytes));
  // The rest of the test takes rankOrder[1] as the one major temperament, which holds only without
  // a tie.
  ASSERT_FALSE(core.scores.Tied());
  // The rank order holds temperament codes, while the profile's words are looked up by number.
  int major = TemperamentIndex(core.scores.rankOrder[1]);
  ProfileWords words = ReadProfileWords(".");
  Forms f = ProfileForms(bytes);
  EXPECT_EQ(f.pages, 1);
  EXPECT_TRUE(f.fontsEmbedded);
  for (const std::string* text : {&f.pdf, &f.html}) {
    EXPECT_NE(text->find("JONES"), std::string::npos);
    EXPECT_NE(text->find("06-15-2026"), std::string::npos);
    for (int t = 1; t <= kTemperaments; ++t) {
      EXPECT_NE(text->find(ChartRow(core.scores, t)), std::string::npos)
          << ChartRow(core.scores, t) << "\n"
          << *text;
    }
    std::string heading = TemperamentTitle(core.scores.rankOrder[1]) + " \u2014 " +
                          Nickname(core.scores.rankOrder[1]);
    EXPECT_NE(text->find(heading), std::string::npos) << *text;
    // Both sides have their white space folded, so the description is found wherever the page
    // breaks its lines.
    EXPECT_NE(text->find(Words(words.description[major], false)), std::string::npos);
    // The phrase lists, like the temperaments, are counted from 1.
    for (int list = 1; list <= 3; ++list) {
      for (const std::string& phrase : words.strengths[major][list]) {
        EXPECT_NE(text->find(phrase), std::string::npos) << phrase;
      }
    }
    EXPECT_NE(text->find(Words(kProfileFootnote, false)), std::string::npos);
    // Part of the heading that a tied profile carries, "A tie for first place", so its absence
    // shows the other layout was not used.
    EXPECT_EQ(text->find("tie for first"), std::string::npos);
  }
}

TEST(ExportProfile, ATieNamesAndDescribesEachTiedTemperament) {
  testing::TestMachine m;
  ProfileWords words = ReadProfileWords(".");
  // Three tied at 1; and all four at nought, the longest page there is.
  TestRecord none = RecordOf(CaseBytes("UNBEGUN"));
  // An unbegun test would be refused, so it is marked complete at the last group; with no marks,
  // all four totals stay equal at 0.
  none.testComplete = 1;
  none.currentGroup = kGroups;
  // Letter paper is the shorter: the foot, read whole, shows that nothing ran into it.
  const std::pair<std::string, const char*> cases[] = {
      {CaseBytes("TIE"), "a4"},
      {export_test::TestFileOf(none), "a4"},
      {export_test::TestFileOf(none), "letter"},
  };
  for (const auto& [bytes, paper] : cases) {
    ExportedTest core = ScoreForExport("T.TST", RecordOf(bytes));
    ASSERT_TRUE(core.scores.Tied());
    Forms f = ProfileForms(bytes, paper);
    // One page must hold even four descriptions on the shorter paper.
    EXPECT_EQ(f.pages, 1);
    for (const std::string* text : {&f.pdf, &f.html}) {
      EXPECT_NE(text->find("A tie for first place"), std::string::npos) << *text;
      for (int t = 1; t <= kTemperaments; ++t) {
        // sortedTotals[1] is the highest total, so this picks out each temperament that shares
        // first place.
        bool tied = core.scores.tally[t].total == core.scores.sortedTotals[1];
        std::string heading =
            TemperamentTitle(kTemperamentCode[t]) + " \u2014 " + Nickname(kTemperamentCode[t]);
        // Comparing the two truths checks both ways: in TIE the three at 1 must have their heading
        // and Phlegmatic, at 0, must not.
        EXPECT_EQ(text->find(heading) != std::string::npos, tied) << heading << "\n" << *text;
        EXPECT_EQ(text->find(Words(words.description[t], false)) != std::string::npos, tied);
        EXPECT_NE(text->find(ChartRow(core.scores, t)), std::string::npos);
      }
      EXPECT_EQ(text->find("KEY PHRASES"), std::string::npos) << "no key phrases on a tie";
      EXPECT_NE(text->find(Words(kProfileFootnote, false)), std::string::npos);
    }
  }
}

// Checks the refusal twice: through the program in each format, then directly on WriteProfile,
// where it can be seen that no byte reached the output.
TEST(ExportProfile, ATestNotCompleteGivesNoProfile) {
  testing::TestMachine m;
  std::ofstream("T.TST", std::ios::binary) << CaseBytes("PARTIAL");
  for (const char* format : {"pdf", "html", "svg"}) {
    testing::ProgramRun run =
        RunTool("temprix-export", {"profile", "--format", format, "-o", "out", "T.TST"});
    EXPECT_EQ(run.status, 1) << format;
    EXPECT_NE(run.err.find(kNotCompleteMessage), std::string::npos) << run.err;
    // Being absent after each pass, the name "out" can serve the next format as well.
    EXPECT_FALSE(std::filesystem::exists("out")) << format;
  }
  std::string written;
  // False is the refusal; the sink collects whatever is written, so a page begun and then given up
  // would show.
  EXPECT_FALSE(WriteProfile(RecordOf(CaseBytes("PARTIAL")), ReadProfileWords("."),
                            DocumentFormat::Html, kA4,
                            [&written](std::string_view b) { written += b; }));
  EXPECT_TRUE(written.empty());
}

TEST(ExportProfile, FormatsByNameAndByTheOutputsExtension) {
  testing::TestMachine m;
  std::ofstream("T.TST", std::ios::binary) << CaseBytes("COMPLETE");
  // Options, the file they write and how that file must begin. A format given by name wins over
  // the extension, so b.pdf holds SVG, and the file named c, having no extension, depends on it.
  struct Case {
    std::vector<std::string> args;
    const char* file;
    const char* starts;
  } cases[] = {
      {{"-o", "a.pdf"}, "a.pdf", "%PDF-"},
      {{"-o", "a.svg"}, "a.svg", "<?xml"},
      {{"-o", "a.htm"}, "a.htm", "<!DOCTYPE html>"},
      {{"--format=svg", "-o", "b.pdf"}, "b.pdf", "<?xml"},
      {{"--format", "pdf", "--paper", "letter", "-o", "c"}, "c", "%PDF-"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"profile"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("T.TST");
    testing::ProgramRun run = RunTool("temprix-export", args);
    ASSERT_EQ(run.status, 0) << c.file << run.err;
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(ReadWholeFile(c.file).rfind(c.starts, 0), 0u) << c.file;
  }
  // Letter paper is 8.5 by 11 inches, which at 72 points to the inch is 612 by 792. The file c is
  // the one case written with that paper.
  EXPECT_NE(testing::RunProgram("/usr/bin/pdfinfo", {"pdfinfo", "c"}).out.find("612 x 792"),
            std::string::npos)
      << "letter paper";
  EXPECT_EQ(RunTool("temprix-export", {"profile", "--format", "csv", "T.TST"}).status, 2);
  EXPECT_EQ(RunTool("temprix-export", {"profile", "--sheet", "T.TST"}).status, 2);
  // U.TST does not exist, yet the status is 2 and not 1: a second test is an error of the command
  // itself.
  EXPECT_EQ(RunTool("temprix-export", {"profile", "T.TST", "U.TST"}).status, 2);
}

}  // namespace
}  // namespace temprix
