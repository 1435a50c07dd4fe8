// `temprix-export report`: the bytes a FILE print port gets from the print menu, the same
// text in UTF-8, and the same pages as a PDF.
#include <gtest/gtest.h>

#include "core/files/test_file.h"
#include "platform/cp437.h"
#include "tests/export/export_harness.h"
#include "tests/screens/printing_harness.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using export_test::RunTool;
using printing_test::PrintingMachine;

// What the print menu writes to DATA/SMITH.PNT for the keys given, and the fixture test
// saved as SMITH.TST beside it.
std::string PrintedByTemprix(PrintingMachine& pm, const std::string& keys) {
  // Saved before the menu runs, so the program later reads the same test that was printed.
  WriteTestFile("SMITH.TST", pm.p.test);
  // The keys are queued first, since Run takes its input from them.
  pm.m.console.Type(keys);
  pm.Run();
  return pm.PrintFile();
}

// Takes the menu's own output as the standard: each set of keys is printed, then the options that
// ask for the same pages must give the same bytes.
TEST(ExportReport, TheBytesOfTheFilePortForEachChoiceOfTheMenu) {
  struct Case {
    const char* keys;  // in the print menu
    std::vector<std::string> options;
  };
  // F is the sheet, P the chart, and the answer after P decides on further profiles: N for none,
  // YYY for the other three. No options at all mean the sheet and one chart, and --all-profiles
  // brings the charts without --chart.
  const Case cases[] = {
      {"FPN", {}},
      {"F", {"--sheet"}},
      {"PN", {"--chart"}},
      {"FPN", {"--sheet", "--chart"}},
      {"PYYY", {"--chart", "--all-profiles"}},
      {"FPYYY", {"--all-profiles", "--sheet"}},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so that no print file or key is left from the one before.
    PrintingMachine pm;
    std::string printed = PrintedByTemprix(pm, c.keys);
    std::vector<std::string> args = {"report", "--format", "cp437", "-o", "out.pnt"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("SMITH.TST");
    testing::ProgramRun run = RunTool("temprix-export", args);
    ASSERT_EQ(run.status, 0) << c.keys << ": " << run.err;
    EXPECT_EQ(ReadWholeFile("out.pnt"), printed) << c.keys;

    testing::ProgramRun utf8 =
        RunTool("temprix-export", {"report", "--format=utf8", "-", "--sheet", "--chart"},
                ReadWholeFile("SMITH.TST"));
    // The UTF-8 run asks for sheet and chart whatever the case, so it is compared where the keys
    // printed just those, at the case without options.
    if (c.options.empty()) {
      EXPECT_EQ(utf8.out, Cp437TextToUtf8(printed)) << "the same text in UTF-8";
    }
  }
}

TEST(ExportReport, APdfPageForEveryPrintedPage) {
  PrintingMachine pm;
  // Sheet and all four charts, so 2 + 4 x 2 = 10 pages.
  std::string printed = PrintedByTemprix(pm, "FPYYY");
  // The paper must change neither the number of pages nor their text.
  for (const char* paper : {"a4", "letter"}) {
    testing::ProgramRun run = RunTool(
        "temprix-export",
        {"report", "--all-profiles", "--sheet", "--paper", paper, "-o", "SMITH.pdf", "SMITH.TST"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::PdfPageCount("SMITH.pdf"), 10) << "two for the sheet, two per chart";
    EXPECT_TRUE(testing::PdfFontsEmbedded("SMITH.pdf"));
    EXPECT_EQ(testing::ComparableText(testing::PdfText("SMITH.pdf")),
              testing::ComparableText(Cp437TextToUtf8(printed)));
  }
  testing::ProgramRun toStdout =
      RunTool("temprix-export", {"report", "--format", "pdf", "SMITH.TST"});
  EXPECT_EQ(toStdout.out.substr(0, 5), "%PDF-");
}

TEST(ExportPages, PrintedTextOnStandardInputBecomesItsPdfPages) {
  PrintingMachine pm;
  std::string printed = PrintedByTemprix(pm, "FPYYY");
  // The input here is the printed bytes themselves, not a test file, so page breaks must be found
  // in the text.
  testing::ProgramRun run =
      RunTool("temprix-export", {"pages", "--paper=letter", "--title=SMITH-SHEET", "-o", "out.pdf"},
              printed);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(testing::PdfPageCount("out.pdf"), 10);
  EXPECT_EQ(testing::ComparableText(testing::PdfText("out.pdf")),
            testing::ComparableText(Cp437TextToUtf8(printed)));
  // Next to nothing around a form feed must still give a PDF and not an error.
  testing::ProgramRun toStdout = RunTool("temprix-export", {"pages"}, "A\r\n\f\r\n");
  EXPECT_EQ(toStdout.status, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out.substr(0, 5), "%PDF-");
}

TEST(ExportReport, AnIncompleteTestIsRefusedAndNothingWritten) {
  PrintingMachine pm;
  // Cleared before the file is written, since the program sees only the file.
  pm.p.test.testComplete = 0;
  WriteTestFile("SMITH.TST", pm.p.test);
  for (const char* out : {"out.pnt", "out.pdf"}) {
    testing::ProgramRun run = RunTool("temprix-export", {"report", "-o", out, "SMITH.TST"});
    EXPECT_EQ(run.status, 1);
    // Compared whole, so nothing else may appear on standard error.
    EXPECT_EQ(run.err,
              "temprix-export: SMITH.TST: YOU MUST COMPLETE THE TEST PRIOR TO PRINTING!\n");
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(ExportReport, AMissingDataFileIsNamedAndNothingWritten) {
  PrintingMachine pm;
  WriteTestFile("SMITH.TST", pm.p.test);
  // Removed after the machine is set up and before the program runs.
  fs::remove("MSE.DAT");  // the major temperament's first list
  testing::ProgramRun run =
      RunTool("temprix-export", {"report", "--chart", "-o", "out.pnt", "SMITH.TST"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("MSE.DAT"), std::string::npos) << run.err;
  // The failure must not leave a report begun and cut short.
  EXPECT_FALSE(fs::exists("out.pnt"));
}

}  // namespace
}  // namespace temprix
