// Finding lp on PATH and the arguments of a print job.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/print_devices.h"
#include "platform/print_queue.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;

TEST(PrintQueue, FindsOnlyAnExecutableFileOnPath) {
  testing::TempDir dir;
  // Each folder stands for one case: a holds a directory named lp, b a file that may not be
  // executed, and c a script that may. The search has to pass over the first two and go on to c,
  // not stop at the first match by name.
  fs::create_directories(dir.Path() / "a" / "lp");  // a folder of that name does not count
  fs::create_directories(dir.Path() / "b");
  fs::create_directories(dir.Path() / "c");
  std::ofstream(dir.Path() / "b" / "lp") << "not executable\n";
  std::ofstream(dir.Path() / "c" / "lp") << "#!/bin/sh\n";
  ::chmod((dir.Path() / "c" / "lp").c_str(), 0755);
  std::string path = (dir.Path() / "a").string() + ":" + (dir.Path() / "b").string() + ":" +
                     (dir.Path() / "c").string();
  EXPECT_EQ(FindOnPath("lp", path), dir.Path() / "c" / "lp");
  EXPECT_EQ(FindOnPath("lp", (dir.Path() / "b").string()), std::nullopt);
  EXPECT_EQ(FindOnPath("lp", ""), std::nullopt) << "the current folder holds none";
}

TEST(PrintQueue, TheJobSaysItsCharacterSetAndThePdfPagesMargins) {
  const std::vector<std::string> rest = {"-o", "document-format=text/plain;charset=utf-8",
                                         "-o", "page-left=36",
                                         "-o", "page-right=36",
                                         "-o", "page-top=36",
                                         "-o", "page-bottom=36",
                                         "-o", "lpi=7",
                                         "-o", "cpi=12"};
  // Without a queue name there is no -d at all, which leaves the choice of printer to lp. The
  // options after the title are the same in both cases.
  std::vector<std::string> expected = {"lp", "-s", "-t", "TEMPRIX SMITH score sheet"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(PrintQueueArguments(std::nullopt, "TEMPRIX SMITH score sheet"), expected);
  expected = {"lp", "-s", "-d", "Office; rm -rf ~", "-t", "TEMPRIX $(X) chart"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  EXPECT_EQ(PrintQueueArguments("Office; rm -rf ~", "TEMPRIX $(X) chart"), expected)
      << "a queue name and a title are one argument each, whatever they hold";
}

TEST(PrintQueue, ARefusalCarriesLpsFirstErrorLine) {
  // Lines of nothing but blanks are skipped, and the line found loses its leading tab and its CR
  // LF. When no line has text the result is empty.
  const std::pair<const char*, const char*> lines[] = {
      {"lp: The printer or class does not exist.\n", "lp: The printer or class does not exist."},
      {"\n  \r\n\tlp: Error - no default destination available.\r\nmore\n",
       "lp: Error - no default destination available."},
      {"no line end", "no line end"},
      {" \n\n", ""},
      {"", ""},
  };
  for (const auto& [said, line] : lines) EXPECT_EQ(FirstErrorLine(said), line) << said;

  testing::TempDir dir;
  fs::path lp = dir.Path() / "lp";
  std::ofstream(lp) << "#!/bin/sh\n"
                       "printf '\\nlp: Unable to print: the queue is stopped\\nsecond\\n' >&2\n"
                       "exit 1\n";
  ::chmod(lp.c_str(), 0755);
  // The exception is caught by hand because its text is examined too; without the ADD_FAILURE, a
  // job that was accepted would pass unnoticed.
  try {
    SubmitPrintJob(lp, "Office", "TEMPRIX", "text");
    ADD_FAILURE() << "the refusal was taken for a job";
  } catch (const PrintJobRefused& e) {
    EXPECT_EQ(e.LpLine(), "lp: Unable to print: the queue is stopped");
  }
}

TEST(PrintQueue, EachJobIsTitledByItsTestAndReport) {
  // The category is put in brackets with only its first letter large, so CHOLERIC gives
  // "(Choleric)". The name TEMPRIX is not repeated after the program's own, and an empty report
  // kind adds nothing.
  struct Case {
    ReportJob job;
    const char* title;
  } cases[] = {
      {{"SMITH", "SHEET", ""}, "TEMPRIX SMITH score sheet"},
      {{"SMITH", "CHART", "CHOLERIC"}, "TEMPRIX SMITH chart (Choleric)"},
      {{"ANN LEE", "CHART", "MELANCHOLY"}, "TEMPRIX ANN LEE chart (Melancholy)"},
      {{"TEMPRIX", "SHEET", ""}, "TEMPRIX score sheet"},  // nobody's name to give
      {{"TEMPRIX", "FORM", ""}, "TEMPRIX blank form"},
      {{"TEMPRIX", "", ""}, "TEMPRIX"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintJobTitle(c.job), c.title);
}

}  // namespace
}  // namespace temprix
