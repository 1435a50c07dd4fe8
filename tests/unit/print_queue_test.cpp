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

// Folder a holds a directory called lp, b a plain file without the execute bit and c an executable
// one. With the path in the order a, b, c, the search has to pass over both false matches and go
// on, instead of stopping at the first name that fits.
TEST(PrintQueue, FindsOnlyAnExecutableFileOnPath) {
  testing::TempDir dir;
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

TEST(PrintQueue, TheJobSaysItsCharacterSet) {
  // Without a queue name the -d pair is left out altogether, not passed with an empty value.
  EXPECT_EQ(PrintQueueArguments(std::nullopt, "TEMPRIX SMITH score sheet"),
            (std::vector<std::string>{"lp", "-s", "-t", "TEMPRIX SMITH score sheet", "-o",
                                      "document-format=text/plain;charset=utf-8"}));
  // The characters a shell would act on come through unchanged and without added quoting, since
  // each value is its own element of the vector.
  EXPECT_EQ(
      PrintQueueArguments("Office; rm -rf ~", "TEMPRIX $(X) chart"),
      (std::vector<std::string>{"lp", "-s", "-d", "Office; rm -rf ~", "-t", "TEMPRIX $(X) chart",
                                "-o", "document-format=text/plain;charset=utf-8"}))
      << "a queue name and a title are one argument each, whatever they hold";
}

TEST(PrintQueue, EachJobIsTitledByItsTestAndReport) {
  // A category goes in parentheses with only its first letter kept as a capital. The name TEMPRIX
  // is dropped, or the title would say it twice, and an empty report kind adds nothing.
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
