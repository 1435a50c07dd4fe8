/*
 * Runs the expander's command line against a temporary folder that stands for drive C: and checks
 * the exit status, the printed report and the files left on disk. A test packs its inputs with
 * PackBytes, calls Expand and reads the folder back. One test goes below the command line to
 * ExpandInPlace, so that writes can be refused during that call alone.
 */
#include "install/expander.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "install/packed_file.h"
#include "tests/install/temp_folder.h"
#include "tests/support/writes_refused.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteFile;

class ExpanderTest : public ::testing::Test {
 protected:
  // The lookup reads tmp_ through this, so tmp_ must stay declared before files_. Names other than
  // drive C yield nothing, which is what makes Q: an unknown drive in the failure table.
  ExpanderTest()
      : files_([this](const std::string& name) -> std::optional<std::string> {
          if (name == "TEMPRIX_DRIVE_C") return (tmp_.Path() / "c").string();
          return std::nullopt;
        }) {
    // The folder exists but starts empty, so a test that adds no file gets "File not found" and
    // not "no such folder".
    fs::create_directories(Target());
  }
  fs::path Target() const { return tmp_.Path() / "c" / "TEMPRIX"; }
  int Expand(std::vector<std::string> args) {
    // Drops the text of the previous run, so a second call in one test is not matched against the
    // first report.
    output_.str("");
    return RunExpander(args, files_, output_);
  }

  TempFolder tmp_;
  DosFiles files_;
  std::ostringstream output_;
};

TEST_F(ExpanderTest, ExpandsPackedFilesInPlaceAndLeavesOthersAlone) {
  // The literal is split because a hex escape takes in every hex digit after it, and the E would
  // be read as one.
  const std::string program =
      "\x7f"
      "ELF program bytes";
  const std::string words = "\"Bold\",\"Daring\"\r\n";
  WriteFile(Target() / "TEMPRIX.exe", PackBytes(program, true));
  WriteFile(Target() / "TEMPRIX.dat", PackBytes(words, false));
  WriteFile(Target() / "TEMPRIX.cfg", "DATA\\\r\n14\r\n");  // an update's own configuration
  // The file stays writable, so the unchanged time below cannot be put down to a refused write.
  fs::permissions(Target() / "TEMPRIX.cfg", fs::perms::owner_read | fs::perms::owner_write);
  auto cfgTime = fs::last_write_time(Target() / "TEMPRIX.cfg");

  // The switch is joined to the pattern here and stands as its own lower-case argument in the
  // second run; both forms are accepted.
  EXPECT_EQ(Expand({"C:\\TEMPRIX\\*.*/E"}), 0) << output_.str();

  EXPECT_EQ(ReadWholeFile(Target() / "TEMPRIX.exe"), program);
  EXPECT_EQ(ReadWholeFile(Target() / "TEMPRIX.dat"), words);
  EXPECT_EQ(ReadWholeFile(Target() / "TEMPRIX.cfg"), "DATA\\\r\n14\r\n");
  EXPECT_EQ(fs::last_write_time(Target() / "TEMPRIX.cfg"), cfgTime);
  auto exe = fs::status(Target() / "TEMPRIX.exe").permissions();
  auto dat = fs::status(Target() / "TEMPRIX.dat").permissions();
  EXPECT_NE(exe & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(dat & fs::perms::owner_exec, fs::perms::none);
  EXPECT_NE(output_.str().find("2 file(s) expanded"), std::string::npos) << output_.str();

  // Running again finds nothing packed and changes nothing.
  EXPECT_EQ(Expand({"C:\\TEMPRIX\\*.*", "/e"}), 0);
  EXPECT_EQ(ReadWholeFile(Target() / "TEMPRIX.exe"), program);
}

TEST_F(ExpanderTest, DamagedFileIsReportedAndKeptWhileTheRestIsExpanded) {
  // The cut is at the end, so the magic at the front survives: the file still counts as packed and
  // is a failure, not a file to pass over.
  std::string packed = PackBytes(std::string(50'000, 'q') + "end", false);
  const std::string truncated = packed.substr(0, packed.size() - 10);
  WriteFile(Target() / "PTL.dat", truncated);
  WriteFile(Target() / "SSE.dat", PackBytes("\"Talkative\"\r\n", false));

  EXPECT_EQ(Expand({"C:\\TEMPRIX\\*.*/E"}), 1);

  EXPECT_EQ(ReadWholeFile(Target() / "PTL.dat"), truncated);
  EXPECT_EQ(ReadWholeFile(Target() / "SSE.dat"), "\"Talkative\"\r\n");
  EXPECT_NE(output_.str().find("PTL.dat  NOT expanded: packed file is truncated"),
            std::string::npos)
      << output_.str();
  // No half-written file is left beside it.
  int entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(Target())) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(ExpanderTest, PatternsSelectFilesWhateverTheirCase) {
  WriteFile(Target() / "TEMPRIX.exe", PackBytes("a", false));
  WriteFile(Target() / "ADDINFO.doc", PackBytes("b", false));
  EXPECT_EQ(Expand({"c:\\temprix\\*.EXE/E"}), 0);
  EXPECT_EQ(ReadWholeFile(Target() / "TEMPRIX.exe"), "a");
  EXPECT_TRUE(LooksPacked(ReadWholeFile(Target() / "ADDINFO.doc")));
  EXPECT_EQ(Expand({"C:\\TEMPRIX\\addinfo.DOC/E"}), 0);
  EXPECT_EQ(ReadWholeFile(Target() / "ADDINFO.doc"), "b");
}

// Status 2 means a command line that cannot be used, 1 a usable one whose drive, folder or files
// are not there.
TEST_F(ExpanderTest, CommandLineAndPlaceFailures) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{}, 2, "Usage"},
      {{"C:\\TEMPRIX\\*.*"}, 2, "Usage"},
      {{"C:\\TEMPRIX\\*.*/X"}, 2, "unknown switch /X"},
      {{"Q:\\TEMPRIX\\*.*/E"}, 1, "no such drive Q:"},
      {{"C:\\ELSEWHERE\\*.*/E"}, 1, "no such folder"},
      {{"C:\\TEMPRIX\\*.*/E"}, 1, "File not found"},  // nothing there to expand
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    EXPECT_EQ(Expand(c.args), c.status);
    EXPECT_NE(output_.str().find(c.says), std::string::npos) << output_.str();
  }
}

TEST_F(ExpanderTest, AFileThatCannotBeReplacedIsReportedAndKept) {
  const std::string packed = PackBytes("words", false);
  WriteFile(Target() / "TEMPRIX.dat", packed);
  // The unpacked bytes are written beside the file first; here the disk takes none.
  ExpandReport r = [&] {
    // The guard is destroyed when the lambda returns, so it covers the expansion but not the
    // checks below.
    WritesRefused full;
    return ExpandInPlace(Target() / "TEMPRIX.dat");
  }();
  EXPECT_EQ(r.outcome, ExpandOutcome::Failed);
  EXPECT_FALSE(r.reason.empty());
  EXPECT_EQ(ReadWholeFile(Target() / "TEMPRIX.dat"), packed);
}

}  // namespace
}  // namespace temprix
