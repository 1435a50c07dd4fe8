// The viewer's start-up checks: their order, messages and exit codes.
#include <sys/stat.h>

#include <filesystem>

#include "tests/viewer/viewer_harness.h"

namespace temprix::testing {
namespace {

using StartUp = ViewerTest;

// Each test arranges files in the working directory, where the fixture has already put a usable
// TEMPRIX.CFG, runs the viewer and checks its exit code and messages. A result of kScriptEnded
// means that the run got past every check and showed the document.
TEST_F(StartUp, MissingConfigurationEndsCleanlyBeforeTheArgumentsAreLookedAt) {
  std::filesystem::remove("TEMPRIX.CFG");
  // An empty argument list alone would give 1 and the usage line, so 0 shows that the
  // configuration is checked first.
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(Output(), "ERROR --- Can't find TEMPRIX.CFG\n\n\n\n\n ");
  EXPECT_EQ(Screen().RowText(1), std::string(80, ' '));  // the screen was never touched
}

TEST_F(StartUp, ConfigurationIsFoundWhateverTheCaseOfItsName) {
  std::filesystem::rename("TEMPRIX.CFG", "temprix.cfg");
  WriteFile("DOC.TXT", "hello\r\n");
  EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  EXPECT_EQ(Row(2), "hello");
}

TEST_F(StartUp, WrongNumberOfArguments) {
  WriteFile("A.DOC", "a\r\n");
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(Run({"A.DOC", "A.DOC"}), 1);
  // Output gathers the text of both runs, hence the line twice.
  EXPECT_EQ(Output(), "Usage:  DOCPAGE filename.ext\nUsage:  DOCPAGE filename.ext\n");
}

TEST_F(StartUp, DocumentThatCannotBeOpened) {
  std::filesystem::create_directory("FOLDER");
  EXPECT_EQ(Run({"MISSING.DOC"}), 1);
  EXPECT_EQ(Run({"FOLDER"}), 1);
  EXPECT_EQ(Run({"Q:\\ADDINFO.DOC"}), 1);  // a drive that does not exist
  EXPECT_EQ(Output(), "Can't open file\nCan't open file\nCan't open file\n");
}

TEST_F(StartUp, OnlyARegularFileIsADocumentOrAConfiguration) {
  // A FIFO would hold the viewer in its open for ever, a device would never end.
  ASSERT_EQ(::mkfifo("PIPE.DOC", 0600), 0);
  std::filesystem::create_symlink("/dev/zero", "ZERO.DOC");
  EXPECT_EQ(Run({"PIPE.DOC"}), 1);
  EXPECT_EQ(Run({"ZERO.DOC"}), 1);
  EXPECT_EQ(Output(), "Can't open file\nCan't open file\n");

  // The regular file has to go first, as mkfifo fails on a name that exists.
  std::filesystem::remove("TEMPRIX.CFG");
  ASSERT_EQ(::mkfifo("TEMPRIX.CFG", 0600), 0);
  // PIPE.DOC would give 1, so 0 shows the run stopped at the configuration.
  EXPECT_EQ(Run({"PIPE.DOC"}), 0);
  EXPECT_EQ(Output(),
            "Can't open file\nCan't open file\nERROR --- Can't find TEMPRIX.CFG\n\n\n\n\n ");
}

TEST_F(StartUp, DocumentFoundTheDosWayOrByItsHostPath) {
  std::filesystem::create_directory("docs");
  WriteFile("docs/addinfo.doc", "from dos name\r\n");
  // Backslash and capitals must still lead to docs/addinfo.doc.
  EXPECT_EQ(Run({"DOCS\\ADDINFO.DOC"}), kScriptEnded);
  EXPECT_EQ(Row(2), "from dos name");
  EXPECT_EQ(Run({(std::filesystem::current_path() / "docs" / "addinfo.doc").string()}),
            kScriptEnded);
  EXPECT_EQ(Row(2), "from dos name");
  EXPECT_EQ(Output(), "");
}

}  // namespace
}  // namespace temprix::testing
