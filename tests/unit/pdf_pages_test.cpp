// Printed text as PDF pages: where pages end, the PDF's pages, font and text as poppler's
// tools read them, and the files a PDF folder gets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/pdf/pdf_folder.h"
#include "platform/pdf/text_pdf.h"
#include "platform/print_devices.h"
#include "tests/support/machine.h"
#include "tests/support/run_program.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::ComparableText;
using testing::FixtureDir;
using testing::TempDir;

// The CR LF right after a form feed belongs to the page end. In "A\r\n\f\r\n\r\n" the first CR LF
// after the form feed is used up that way and the second is a blank line, so a second page {""}
// appears. Empty text gives no page, but a form feed alone gives one page without lines.
TEST(PdfPages, AFormFeedEndsAPageAndTheLineEndAfterTheLastMakesNone) {
  struct Case {
    const char* text;
    std::vector<TextPage> pages;
  };
  const Case cases[] = {
      {"", {}},
      {"\f\r\n", {{}}},
      {"A\r\n \r\n\f\r\n", {{"A", " "}}},
      {"A\r\n\f\r\nB\r\n\f\r\n", {{"A"}, {"B"}}},
      {"A\r\n\f\r\nB\r\n", {{"A"}, {"B"}}},  // no form feed at the end: still a page
      {"A\r\n\f\r\n\r\n", {{"A"}, {""}}},    // a blank line after the page end is a page
      {"A\nB\f", {{"A", "B"}}},              // lone line feeds, no line end after the last
      {"A\r\n\f\r\n\f\r\n", {{"A"}, {}}},    // an empty page stays a page
      {"x\fy\r\n", {{"x"}, {"y"}}},          // a form feed inside a line
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitPages(c.text), c.pages) << ::testing::PrintToString(std::string(c.text));
  }
}

TEST(PdfPages, EightyColumnsOrTheWidestLine) {
  EXPECT_EQ(ColumnsOf({{"short"}}), 80u);
  // The line is 98 characters long, but its three trailing blanks do not count, which leaves 95.
  // Text narrower than 80 columns still gets 80.
  EXPECT_EQ(ColumnsOf({{"x"}, {std::string(95, 'y') + "   "}}), 95u) << "trailing blanks";
}

std::string ScoreSheetText() {
  return ReadWholeFile(FixtureDir() / "printing" / "score_sheet.pnt");
}

fs::path WritePdf(const fs::path& folder, const std::string& text, const Paper& paper) {
  fs::path pdf = folder / "out.pdf";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before other programs open it by the returned path.
  std::ofstream(pdf, std::ios::binary) << RenderTextPdf(text, paper, "SMITH-SHEET");
  return pdf;
}

TEST(PdfPages, OnePdfPagePerPrintedPageWithTheFontEmbeddedAndTheTextReadable) {
  TempDir dir;
  const std::string sheet = ScoreSheetText();
  for (const Paper& paper : {kA4, kLetter}) {
    fs::path pdf = WritePdf(dir.Path(), sheet, paper);
    EXPECT_EQ(testing::PdfPageCount(pdf), 2) << paper.name;
    EXPECT_TRUE(testing::PdfFontsEmbedded(pdf)) << paper.name;
    // The sheet holds code page 437 bytes and the extracted text is UTF-8, so the sheet is
    // converted first; both sides then go through the same reduction.
    EXPECT_EQ(ComparableText(testing::PdfText(pdf)), ComparableText(Cp437TextToUtf8(sheet)))
        << paper.name;
  }
}

TEST(PdfPages, APageLongerThanAPrinterPageAndWiderThanEightyColumnsStillFits) {
  TempDir dir;
  std::string text;
  // With the wide line below, 91 lines stand before the only form feed. They must stay one PDF
  // page, so the page has to be fitted to the paper and not split.
  for (int i = 1; i <= 90; ++i) text += "line " + std::to_string(i) + "\r\n";
  text += std::string(100, '\xDB') + "X\r\n\f\r\n";
  fs::path pdf = WritePdf(dir.Path(), text, kA4);
  EXPECT_EQ(testing::PdfPageCount(pdf), 1);
  std::string read = testing::PdfText(pdf);
  EXPECT_NE(read.find("line 90"), std::string::npos);
  // Byte DB is the full block, U+2588, in code page 437. The X after 100 of them stands in column
  // 101, so finding the two side by side shows that the line was not cut.
  EXPECT_NE(read.find("\u2588X"), std::string::npos) << "the last column is on the paper";
}

TEST(PdfPages, CodesBelowThirtyTwoShowTheirGlyphs) {
  TempDir dir;
  // Code page 437 draws byte 1 as a smiling face, U+263A. The renderer must show that glyph and
  // not treat the byte as a control code.
  fs::path pdf = WritePdf(dir.Path(), "Name:  \x01 SMITH\r\n\f\r\n", kA4);
  EXPECT_NE(testing::PdfText(pdf).find("\u263A SMITH"), std::string::npos);
}

TEST(PdfFolder, ReportFileNames) {
  struct Case {
    ReportJob job;
    const char* stem;
  };
  // A slash becomes "_" wherever it stands, but a dot or a dash only as the first character:
  // "../../etc/passwd" keeps its later dots and gives "_._.._etc_passwd". Code page 437 letters
  // turn into UTF-8, a blank name falls back to TEMPRIX, and a FORM leaves the name out. A null
  // stem marks the case checked by length and ending alone.
  const Case cases[] = {
      {{"SMITH", "SHEET", ""}, "SMITH-SHEET"},
      {{"SMITH", "CHART", "CHOLERIC"}, "SMITH-CHART-CHOLERIC"},
      {{"Fran\x87ois M\x81ller", "SHEET", ""}, "Fran\u00e7ois M\u00fcller-SHEET"},
      {{"../../etc/passwd", "SHEET", ""}, "_._.._etc_passwd-SHEET"},
      {{".hidden", "SHEET", ""}, "_hidden-SHEET"},
      {{"-rf", "SHEET", ""}, "_rf-SHEET"},
      {{"   ", "SHEET", ""}, "TEMPRIX-SHEET"},
      {{std::string(200, 'A'), "SHEET", ""}, nullptr},
      {{"ANY", "FORM", ""}, "FORM"},
  };
  for (const Case& c : cases) {
    std::string stem = PdfFileStem(c.job);
    if (c.stem) {
      EXPECT_EQ(stem, c.stem);
    } else {
      EXPECT_LT(stem.size(), 128u) << "a long name is cut";
      // The cut has to fall in the name, so that the six characters of "-SHEET" survive and the
      // report can still be told from others.
      EXPECT_EQ(stem.substr(stem.size() - 6), "-SHEET");
    }
  }
}

TEST(PdfFolder, NumbersANameThatIsTakenAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::ofstream(dir.Path() / "SMITH-SHEET.pdf") << "older";
  // The unnumbered file counts as the first, so numbering starts at 2. An existing file is left as
  // it was, whatever it holds.
  EXPECT_EQ(WriteNewPdfFile(dir.Path(), "SMITH-SHEET", "one"), dir.Path() / "SMITH-SHEET-2.pdf");
  EXPECT_EQ(WriteNewPdfFile(dir.Path(), "SMITH-SHEET", "two"), dir.Path() / "SMITH-SHEET-3.pdf");
  EXPECT_EQ(ReadWholeFile(dir.Path() / "SMITH-SHEET.pdf"), "older");
  EXPECT_EQ(ReadWholeFile(dir.Path() / "SMITH-SHEET-3.pdf"), "two");
  int files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path())) ++files;
  // The older file and the two new ones make three; a temporary file left behind would make four.
  EXPECT_EQ(files, 3);
}

// A PDF is a document the user saves: its mode is what the umask leaves of 0666, as for a
// saved test, not a mode kept to the user alone.
TEST(PdfFolder, AFileTakesTheModeTheUmaskGives) {
  TempDir dir;
  for (mode_t mask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
    // The umask belongs to the whole process, so the old one is put back right after the write,
    // before a failing assertion can leave the test. The masks 022, 002 and 077 must give modes
    // 0644, 0664 and 0600.
    mode_t before = ::umask(mask);
    // The same stem is used on each round, so later files get a number; the returned path is the
    // one to examine.
    fs::path written = WriteNewPdfFile(dir.Path(), "SMITH-SHEET", "pdf");
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat(written.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
  }
}

// A print device set to a PDF folder, as TEMPRIX_LPT<n> or TEMPRIX_COM<n> says.
struct PdfDevice {
  // The lookup keeps a pointer to this object and reads the folder when it is called, so a
  // PdfDevice must not be copied or moved. Members are built in the order they are declared: the
  // folder's path exists before the lookup can be asked for it, and the files before the devices
  // that use them.
  explicit PdfDevice(std::string variable)
      : files([this, variable](const std::string& name) -> std::optional<std::string> {
          if (name == variable) return "pdf:" + folder.string();
          return std::nullopt;
        }) {}
  TempDir dir;
  // This is only a path. Each test decides whether a folder, a plain file or nothing stands there.
  fs::path folder = dir.Path() / "pdf";
  DosFiles files;
  PrintDevices devices{files, PdfFolderOpener(files)};
};

TEST(PdfFolder, EveryReportJobThroughAPortBecomesOneFile) {
  for (const char* port : {"LPT2", "COM1"}) {
    PdfDevice d(port[0] == 'L' ? "TEMPRIX_LPT2" : "TEMPRIX_COM1");
    // The folder has to exist before the port is opened, since opening checks it and throws when
    // it is missing.
    fs::create_directory(d.folder);
    auto out = port[0] == 'L'
                   ? d.devices.OpenParallel(port)
                   : d.devices.OpenSerial("COM1:1200,N,8,1,CS65535,CD65535,DS65535,ASC,LF");
    out->Write(ScoreSheetText());
    // Write only gathers text; the file appears when EndReport supplies the name for it.
    EXPECT_TRUE(fs::is_empty(d.folder)) << port << ": nothing before the report ends";
    out->EndReport({"SMITH", "SHEET", ""});
    out->Write("CHART PAGE\r\n\f\r\n");
    out->EndReport({"SMITH", "CHART", "CHOLERIC"});
    // No EndReport follows this text, so Close drops it, and the count below stays at two.
    out->Write("CUT SHORT\r\n");
    out->Close();
    EXPECT_EQ(testing::PdfPageCount(d.folder / "SMITH-SHEET.pdf"), 2) << port;
    EXPECT_EQ(testing::PdfPageCount(d.folder / "SMITH-CHART-CHOLERIC.pdf"), 1) << port;
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(d.folder)) ++files;
    EXPECT_EQ(files, 2) << port << ": a report a failure cut short makes no file";
  }
}

TEST(PdfFolder, AFolderThatCannotBeWrittenIsAPrinterFailure) {
  PdfDevice missing("TEMPRIX_LPT1");
  EXPECT_THROW(missing.devices.OpenParallel("LPT1"), HostError);

  PdfDevice file("TEMPRIX_LPT1");
  // A plain file now stands where the folder should be, so the path exists but cannot take files.
  std::ofstream(file.folder) << "a file, not a folder";
  EXPECT_THROW(file.devices.OpenParallel("LPT1"), HostError);

  if (::geteuid() != 0) {  // root writes anywhere
    PdfDevice readOnly("TEMPRIX_LPT1");
    // Mode 0555 allows listing but no new files. A failed EXPECT_THROW does not leave the test, so
    // the mode is put back either way.
    fs::create_directory(readOnly.folder);
    ::chmod(readOnly.folder.c_str(), 0555);
    EXPECT_THROW(readOnly.devices.OpenParallel("LPT1"), HostError);
    ::chmod(readOnly.folder.c_str(), 0755);
  }

  PdfDevice noRenderer("TEMPRIX_LPT1");
  // The folder is good here, which leaves the absent renderer as the one cause of the error.
  fs::create_directory(noRenderer.folder);
  EXPECT_THROW(OpenPdfFolderOutput(noRenderer.folder, kA4, std::nullopt), HostError)
      << "no renderer is a printer failure before anything is printed";

  DosFiles noPdf([](const std::string& name) -> std::optional<std::string> {
    if (name == "TEMPRIX_LPT1") return "pdf:/tmp";
    return std::nullopt;
  });
  // These devices get no PDF opener, unlike those in PdfDevice, so the "pdf:" setting has nothing
  // to serve it.
  EXPECT_THROW(PrintDevices(noPdf).OpenParallel("LPT1"), HostError)
      << "a program without PDF printing says so rather than printing elsewhere";
}

// What pdfinfo says after "<field>:", blanks trimmed.
std::string PdfInfo(const fs::path& pdf, const std::string& field) {
  // The added line feed lets a field on the first line match like the others, and keeps a name in
  // the middle of a line from matching.
  std::string out = "\n" + testing::RunProgram("/usr/bin/pdfinfo", {"pdfinfo", pdf.string()}).out;
  size_t at = out.find("\n" + field + ":");
  if (at == std::string::npos) return "";
  // The 2 covers the line feed and the colon around the name: for "Title" the search starts 7
  // characters after the match. An empty value stops at its own line end and gives "".
  size_t from = out.find_first_not_of(' ', at + field.size() + 2);
  return out.substr(from, out.find('\n', from) - from);
}

TEST(PdfFolder, TheSystemsPaperAndTheJobsNameReachTheRenderer) {
  TempDir dir;
  fs::path folder = dir.Path() / "pdf";
  fs::create_directory(folder);
  DosFiles files([&](const std::string& name) -> std::optional<std::string> {
    if (name == "TEMPRIX_LPT1") return "pdf:" + folder.string();
    if (name == "PAPERSIZE") return "letter";
    return std::nullopt;
  });
  PrintDevices devices{files, PdfFolderOpener(files)};
  auto out = devices.OpenParallel("LPT1");
  out->Write(ScoreSheetText());
  out->EndReport({"-rf --sheet", "SHEET", ""});
  out->Close();
  fs::path pdf = folder / "_rf --sheet-SHEET.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  // Letter paper is 8.5 by 11 inches, at 72 points an inch 612 by 792. Sixteen characters reach
  // just past the bracket, to the first letter of the paper's name.
  EXPECT_EQ(PdfInfo(pdf, "Page size").substr(0, 16), "612 x 792 pts (l") << "letter";
  EXPECT_EQ(PdfInfo(pdf, "Title"), "_rf --sheet-SHEET") << "a name is never read as an option";
  EXPECT_EQ(ComparableText(testing::PdfText(pdf)),
            ComparableText(Cp437TextToUtf8(ScoreSheetText())));
}

TEST(PdfFolder, ARendererThatFailsIsAPrinterFailureAndLeavesNoFile) {
  TempDir dir;
  // A renderer that fails at once, as one that cannot load its libraries would.
  fs::path renderer = "/bin/false";
  fs::path folder = dir.Path() / "pdf";
  fs::create_directory(folder);
  auto out = OpenPdfFolderOutput(folder, kA4, renderer);
  out->Write(ScoreSheetText());
  try {
    out->EndReport({"SMITH", "SHEET", ""});
    ADD_FAILURE() << "the renderer's failure went unnoticed";
  } catch (const HostError& e) {
    // /bin/false exits with 1, and the message must carry that status.
    EXPECT_NE(std::string(e.what()).find("status 1"), std::string::npos) << e.what();
  }
  out->Close();
  EXPECT_TRUE(fs::is_empty(folder)) << "neither the report nor its temporary file";

  // Put right, the retry prints.
  auto retry = OpenPdfFolderOutput(folder, kA4, FindPdfRenderer(""));
  retry->Write(ScoreSheetText());
  retry->EndReport({"SMITH", "SHEET", ""});
  // The file has no number, so the failed attempt did not use up the name.
  EXPECT_EQ(testing::PdfPageCount(folder / "SMITH-SHEET.pdf"), 2);
}

TEST(PdfFolder, TheRendererBesideTheProgramComesBeforePath) {
  // This PATH names real system folders, yet the renderer built with the program must win. The
  // retry in the test above relies on the same rule when it searches with an empty PATH.
  std::optional<fs::path> found = FindPdfRenderer("/usr/bin:/bin");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, testing::BuiltProgram(kPdfRendererName));
  EXPECT_EQ(FindPdfRenderer(""), found) << "found without any PATH";
}

}  // namespace
}  // namespace temprix
