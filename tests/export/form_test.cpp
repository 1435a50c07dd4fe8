// FORM: the blank answer form of the package's TEMPRIX.DAT, on paper, in a file and as PDF.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "form/form_groups.h"
#include "form/form_pages.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "tests/export/export_harness.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using export_test::RunTool;
using Page = std::vector<std::string>;

// A program folder holding the package's word file.
struct FormFolder {
  testing::TempDir dir;
  // The tests name their files without a folder, so they count on the current folder being this
  // one.
  FormFolder() { fs::copy_file(testing::DataDir() / "TEMPRIX.DAT", dir.Path() / "TEMPRIX.DAT"); }
};

// Reads line by line, and a line holding nothing but a form feed opens the next page.
// "A\r\n\f\r\n" gives the line "A", then a second, empty page that is taken off again, so one page
// holding "A" comes back. Form feed lines are not in the result.
std::vector<Page> PagesOf(const std::string& text) {
  std::vector<Page> pages(1);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_EQ(line.back(), '\r') << "CR LF line ends";
    line.pop_back();
    if (line == "\f") {
      pages.emplace_back();
    } else {
      pages.back().push_back(line);
    }
  }
  // The last form feed has opened a page that nothing follows. It must be dropped, or the page
  // counts compared with the PDFs would be one too high.
  EXPECT_TRUE(pages.back().empty()) << "the last page ends with a form feed";
  pages.pop_back();
  return pages;
}

// Where "NN." begins a line: the page and line of each group's first line.
std::vector<std::pair<size_t, size_t>> GroupStarts(const std::vector<Page>& pages, int groups) {
  // The number looked for is one more than the groups found so far, so numbers count only in
  // rising order and at[g - 1] belongs to group g. Once all groups are found, later numbered lines
  // are passed over.
  std::vector<std::pair<size_t, size_t>> at;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (size_t l = 0; l < pages[p].size(); ++l) {
      std::string n = std::to_string(static_cast<int>(at.size()) + 1) + ".";
      const std::string& line = pages[p][l];
      // The number is right-aligned in the first four columns, counted from 0: "7." must start at
      // column 2 after two blanks, "12." at column 1 after one. The length is tested first so that
      // both substr calls stay inside the line.
      if (static_cast<int>(at.size()) < groups && line.size() > 4 &&
          line.substr(0, 4).find_first_not_of(' ') == 4 - n.size() &&
          line.substr(4 - n.size(), n.size()) == n) {
        at.emplace_back(p, l);
      }
    }
  }
  return at;
}

TEST(Form, FortyGroupsInWordOrderNeverSplitAndNoAnswerKey) {
  FormFolder f;
  testing::ProgramRun run = RunTool("form", {"-o", "form.pnt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = ReadWholeFile("form.pnt");
  const std::vector<FormGroup> groups = ReadFormGroups(DosFiles());
  ASSERT_EQ(groups.size(), 40u);
  std::vector<Page> pages = PagesOf(text);
  auto starts = GroupStarts(pages, 40);
  ASSERT_EQ(starts.size(), 40u);
  // PagesOf leaves out the form feed line, so strictly fewer lines means the page fits
  // kFormPageLines with the form feed counted.
  for (const Page& page : pages) EXPECT_LT(page.size(), static_cast<size_t>(kFormPageLines));
  for (int g = 1; g <= 40; ++g) {
    auto [p, l] = starts[g - 1];
    // A group takes two lines, words 1 and 2 on the first, 3 and 4 on the second. It has to be an
    // ASSERT because l + 1 is used as an index below.
    ASSERT_LT(l + 1, pages[p].size()) << "group " << g << " is split by a page break";
    const std::string& first = pages[p][l];
    const std::string& second = pages[p][l + 1];
    const FormGroup& words = groups[g - 1];
    // Each word with quick entry's number and a box, in word order 1 to 4.
    EXPECT_NE(first.find("1 [ ] " + words.word[1]), std::string::npos) << first;
    EXPECT_NE(first.find("2 [ ] " + words.word[2]), std::string::npos) << first;
    EXPECT_NE(second.find("3 [ ] " + words.word[3]), std::string::npos) << second;
    EXPECT_NE(second.find("4 [ ] " + words.word[4]), std::string::npos) << second;
  }
  // The headings: strengths above group 1, weaknesses above group 21.
  auto headingAbove = [&](int g, const std::string& heading) {
    auto [p, l] = starts[g - 1];
    // A heading stands two lines above its group. l is unsigned, so l >= 2 must be tested before
    // the subtraction: for a group on the top line it would wrap round to a huge index.
    return l >= 2 && pages[p][l - 2].find(heading) != std::string::npos;
  };
  EXPECT_TRUE(headingAbove(1, "STRENGTHS"));
  EXPECT_TRUE(headingAbove(21, "WEAKNESSES"));
  EXPECT_NE(pages[0][2].find("Name:"), std::string::npos);
  EXPECT_NE(pages[0][2].find("Date:"), std::string::npos);
  for (const char* key : {"SANGUINE", "CHOLERIC", "MELANCHOLY", "PHLEGMATIC", "Sanguine",
                          "Choleric", "Melancholy", "Phlegmatic"}) {
    EXPECT_EQ(text.find(key), std::string::npos) << "the form tells no answer key: " << key;
  }
}

TEST(Form, DefinitionsFollowWithCommasForStars) {
  FormFolder f;
  testing::ProgramRun run = RunTool("form", {"--definitions", "--format=utf8", "-o", "defs.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string text = ReadWholeFile("defs.txt");
  // The entries wrap at blanks: joined up again, every one is there whole.
  std::string joined;
  for (const Page& page : PagesOf(text)) {
    for (const std::string& line : page) {
      // The entry text starts after nine columns. Cutting them off and adding one blank per line
      // undoes the wrapping, so an entry broken over two lines can be found as one string.
      std::string rest = line.size() > 9 ? line.substr(9) : "";
      joined += rest + " ";
    }
  }
  for (const FormGroup& g : ReadFormGroups(DosFiles())) {
    for (int w = 1; w <= 4; ++w) {
      std::string entry = Cp437ToUtf8(g.entry[w]);
      for (char& c : entry) c = c == '*' ? ',' : c;
      EXPECT_NE(joined.find(entry), std::string::npos) << entry;
    }
  }
  EXPECT_EQ(text.find('*'), std::string::npos);
}

TEST(Form, AMissingOrMalformedWordFilePrintsNothing) {
  testing::TempDir dir;
  testing::ProgramRun missing = RunTool("form", {"-o", "form.pnt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("TEMPRIX.DAT"), std::string::npos) << missing.err;
  EXPECT_FALSE(fs::exists("form.pnt"));

  std::string words = ReadWholeFile(testing::DataDir() / "TEMPRIX.DAT");
  // The newline in front and the CR LF behind make this match a line that is just 5, not the end
  // of 15 or 25. The match is four bytes long, so five + 4 is where the first word entry begins,
  // and entry + 2 is the start of the line after it.
  size_t five = words.find("\n5\r\n");
  ASSERT_NE(five, std::string::npos);
  size_t entry = words.find("\r\n", five + 4);
  // Group 5 loses its first word entry; the next group is cut off at the end.
  std::ofstream("TEMPRIX.DAT", std::ios::binary)
      << words.substr(0, five + 4) + words.substr(entry + 2);
  testing::ProgramRun malformed = RunTool("form", {});
  EXPECT_EQ(malformed.status, 1);
  EXPECT_NE(malformed.err.find("TEMPRIX.DAT: group 5"), std::string::npos) << malformed.err;
  EXPECT_FALSE(fs::exists("DATA"));
}

TEST(Form, ToTheConfiguredPortAsTemprixPrints) {
  FormFolder f;
  fs::create_directory("DATA");
  // Only the fifth line differs between the two configurations of this test: FILE sends the form
  // to DATA/FORM.PNT, LPT2 to whatever TEMPRIX_LPT2 names.
  std::ofstream("TEMPRIX.CFG")
      << "DATA\\\r\n14\r\n1\r\n3\r\nFILE\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n";
  ASSERT_EQ(RunTool("form", {}).status, 0);
  ASSERT_EQ(RunTool("form", {}).status, 0);
  std::string once = FormText(ReadFormGroups(DosFiles()), false);
  EXPECT_EQ(ReadWholeFile("DATA/FORM.PNT"), once + once) << "appended, as print files are";

  std::ofstream("TEMPRIX.CFG")
      << "DATA\\\r\n14\r\n1\r\n3\r\nLPT2\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n";
  fs::create_directory("pdf");
  std::string pdfPort = "TEMPRIX_LPT2=pdf:" + (f.dir.Path() / "pdf").string();
  ASSERT_EQ(RunTool("form", {}, {}, {pdfPort}).status, 0);
  ASSERT_EQ(RunTool("form", {"--definitions"}, {}, {pdfPort}).status, 0);
  EXPECT_EQ(testing::PdfPageCount("pdf/FORM.pdf"), static_cast<int>(PagesOf(once).size()));
  EXPECT_GT(testing::PdfPageCount("pdf/FORM-2.pdf"), testing::PdfPageCount("pdf/FORM.pdf"));
  EXPECT_TRUE(testing::PdfFontsEmbedded("pdf/FORM.pdf"));
  EXPECT_EQ(testing::ComparableText(testing::PdfText("pdf/FORM.pdf")),
            testing::ComparableText(Cp437TextToUtf8(once)));

  testing::ProgramRun broken = RunTool("form", {}, {}, {"TEMPRIX_LPT2=pdf:/no/such/folder"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.err.rfind("form: cannot print: ", 0), 0u) << broken.err;
}

TEST(Form, APdfFileWithMinusO) {
  FormFolder f;
  // No format is given, so the .pdf ending alone has to choose PDF.
  ASSERT_EQ(RunTool("form", {"-o", "blank.pdf", "--paper", "letter"}).status, 0);
  std::string text = FormText(ReadFormGroups(DosFiles()), false);
  EXPECT_EQ(testing::PdfPageCount("blank.pdf"), static_cast<int>(PagesOf(text).size()));
  EXPECT_EQ(testing::ComparableText(testing::PdfText("blank.pdf")),
            testing::ComparableText(Cp437TextToUtf8(text)));
}

}  // namespace
}  // namespace temprix
