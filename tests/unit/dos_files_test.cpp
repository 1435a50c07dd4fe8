/*
 * Checks the layer that maps DOS paths and file operations onto the host's file system. Each test
 * runs in its own temporary folder, which is also the current folder, with drive C and the home
 * folder redirected into it through a fake environment. The tests cover name lookup in any case,
 * drive mapping, renaming and creating folders, then the promises of the file helpers: errors
 * reported at close, atomic replacement and bounded reads. Several of them use Linux special files
 * such as /dev/full and /proc/self/fd.
 */
#include "platform/dos_files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <set>

#include "platform/host_error.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;

// Builds the folder tree before each test and removes it afterwards. The tests change the
// process's current folder, so they cannot share a process in parallel.
class DosFilesTest : public ::testing::Test {
 protected:
  DosFilesTest() {
    std::string tmpl = (fs::temp_directory_path() / "temprix-dos-XXXXXX").string();
    // mkdtemp overwrites the X's in place, which is why the template is a modifiable string.
    root_ = ::mkdtemp(tmpl.data());
    // Lower case on purpose: paths such as C:\TEMPRIX\DATA then succeed only if the lookup ignores
    // case.
    fs::create_directories(root_ / "c" / "temprix" / "data");
    fs::create_directory(root_ / "home");
    env_["TEMPRIX_DRIVE_C"] = (root_ / "c").string();
    env_["HOME"] = (root_ / "home").string();
    fs::current_path(root_);
  }
  ~DosFilesTest() override {
    // Leaves the folder before deleting it, so that the process is not left in a folder that is
    // gone.
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    HostFile f(p, HostFile::Mode::Write);
    f.Write(bytes);
    // Closed explicitly because a failed write is reported by Close.
    f.Close();
  }

  // Initialised before the constructor's body runs, so it holds the folder from before the change.
  fs::path oldCwd_ = fs::current_path();
  fs::path root_;
  std::map<std::string, std::string> env_;
  // Looks into env_ at the time of the call, so a test can add or erase variables after files_
  // exists.
  DosFiles files_{[this](const std::string& name) -> std::optional<std::string> {
    auto it = env_.find(name);
    if (it == env_.end()) return std::nullopt;
    return it->second;
  }};
};

TEST_F(DosFilesTest, DosPathsFindExistingNamesInAnyCase) {
  Write(root_ / "c" / "temprix" / "data" / "smith.tst", "");
  struct Case {
    const char* dos;
    fs::path host;
  };
  const Case cases[] = {
      {"C:\\TEMPRIX\\DATA\\SMITH.TST", root_ / "c" / "temprix" / "data" / "smith.tst"},
      {"c:\\Temprix\\Data\\NEW.TST",
       root_ / "c" / "temprix" / "data" / "NEW.TST"},  // new keeps its case
      {"C:TEMPRIX", root_ / "c" / "temprix"},
      {"C:", root_ / "c"},
      {"DATA\\X.TST", fs::path("DATA") / "X.TST"},
      {"C\\TEMPRIX\\.\\DATA\\", fs::path("c") / "temprix" / "data"},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.ToHost(c.dos), c.host) << c.dos;
  // A drive without a mapping makes ToHost throw, while Exists below answers false for the same
  // path.
  EXPECT_THROW(files_.ToHost("Q:\\X"), HostError);
  EXPECT_TRUE(files_.Exists("c:\\temprix\\DATA\\Smith.Tst"));
  EXPECT_TRUE(files_.IsDirectory("C:\\TEMPRIX\\DATA"));
  EXPECT_FALSE(files_.Exists("Q:\\X"));
}

TEST_F(DosFilesTest, DriveCIsTheHomeFolderUnlessMapped) {
  env_.erase("TEMPRIX_DRIVE_C");
  EXPECT_EQ(files_.DriveFolder('c'), root_ / "home");
  EXPECT_EQ(files_.DriveFolder('D'), std::nullopt);
  env_["TEMPRIX_DRIVE_D"] = "/mnt/d";
  EXPECT_EQ(files_.DriveFolder('d'), fs::path("/mnt/d"));
}

TEST_F(DosFilesTest, RenameNeverReplacesAnotherFile) {
  Write(root_ / "A.TXT", "a");
  Write(root_ / "B.TXT", "b");
  // b.txt finds the existing B.TXT, so a target that differs only in case still counts as taken.
  EXPECT_THROW(files_.Rename("A.TXT", "b.txt"), HostError);
  EXPECT_EQ(ReadWholeFile(root_ / "B.TXT"), "b");
  EXPECT_NO_THROW(files_.Rename("a.txt", "A.TXT"));  // the same file: nothing to lose
  EXPECT_NO_THROW(files_.Rename("A.TXT", "C.TXT"));
  EXPECT_EQ(ReadWholeFile(root_ / "C.TXT"), "a");
}

TEST_F(DosFilesTest, MakeDirectorySaysWhyItFailed) {
  files_.MakeDirectory("C:\\APPS");
  EXPECT_TRUE(fs::is_directory(root_ / "c" / "APPS"));
  try {
    // Same folder in another case; the FAIL below is reached only if no exception comes.
    files_.MakeDirectory("c:\\apps");
    FAIL() << "an existing directory was created again";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("exists"), std::string::npos) << e.what();
  }
}

TEST_F(DosFilesTest, AFailedWriteShowsAtCloseWithItsReason) {
  // This device opens normally but refuses data with "no space left".
  HostFile full("/dev/full", HostFile::Mode::Write);
  // Stands outside the try block: an exception here would fail the test, as the error is expected
  // from Close.
  full.Write("x");
  try {
    full.Close();
    FAIL() << "a write to a full device passed";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find("No space"), std::string::npos) << e.what();
  }
}

TEST_F(DosFilesTest, OpenFilesDoNotLeakIntoChildPrograms) {
  Write(root_ / "OPEN.TXT", "x");
  HostFile open(root_ / "OPEN.TXT", HostFile::Mode::Read);
  int found = 0;
  // Each entry is a link named after a descriptor number and pointing to the file it has open.
  for (const auto& e : fs::directory_iterator("/proc/self/fd")) {
    // Takes the error of an unreadable link instead of an exception; the path is then empty and
    // the entry is skipped.
    std::error_code ec;
    if (fs::read_symlink(e.path(), ec) != root_ / "OPEN.TXT") continue;
    int fd = std::stoi(e.path().filename().string());
    // With this flag the descriptor is closed when the process executes another program.
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    ++found;
  }
  // Also catches a loop that found no match and so checked nothing.
  EXPECT_EQ(found, 1);
}

TEST_F(DosFilesTest, DotDotAtADrivesRootStaysAtTheRoot) {
  struct Case {
    const char* dos;
    fs::path host;
  };
  const Case cases[] = {
      {"C:\\..\\..\\ESCAPE", root_ / "c" / "ESCAPE"},
      {"C:..\\X", root_ / "c" / "X"},
      {"C:\\TEMPRIX\\..\\..\\..\\DATA", root_ / "c" / "DATA"},
      {"C:\\TEMPRIX\\DATA\\..\\X", root_ / "c" / "temprix" / "X"},
      {"\\..\\..\\NO-SUCH-TEMPRIX-DIR", fs::path("/") / "NO-SUCH-TEMPRIX-DIR"},
      // Relative to the current folder, ".." names the folder's parent as it always did.
      {"DATA\\..\\X", fs::path("X")},
  };
  // For C:\TEMPRIX\..\..\..\DATA the first ".." returns to the drive's root and the other two have
  // no effect, leaving c/DATA.
  for (const Case& c : cases) EXPECT_EQ(files_.ToHost(c.dos), c.host) << c.dos;
}

TEST_F(DosFilesTest, ReplacingAFileNeverWritesThroughAPlantedLink) {
  fs::path target = root_ / "SMITH.TST";
  fs::path victim = root_ / "VICTIM";
  Write(victim, "keep");
  Write(target, "old");
  // The names a temporary file might have had, and the target itself, all point elsewhere.
  fs::create_symlink(victim, root_ / "SMITH.TST.$$$");
  // The old target is a regular file here; the second half repeats the replacement with the target
  // itself a link.
  WriteFileAtomically(target, "new");
  EXPECT_EQ(ReadWholeFile(victim), "keep");
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(ReadWholeFile(target), "new");

  fs::remove(target);
  fs::create_symlink(victim, target);
  WriteFileAtomically(target, "replaced");
  EXPECT_EQ(ReadWholeFile(victim), "keep") << "the link is replaced, not followed";
  EXPECT_FALSE(fs::is_symlink(target));
  EXPECT_EQ(ReadWholeFile(target), "replaced");

  // Nothing temporary is left beside it.
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(root_)) names.insert(e.path().filename().string());
  // The planted link is still there and nothing was added, so the temporary file neither used that
  // name nor stayed behind.
  EXPECT_EQ(names, (std::set<std::string>{"SMITH.TST", "SMITH.TST.$$$", "VICTIM", "c", "home"}));
}

TEST_F(DosFilesTest, ReadersTakeRegularFilesOnlyAndStopAtTheirLimit) {
  Write(root_ / "REAL", "abc");
  fs::create_symlink(root_ / "REAL", root_ / "LINK");
  // Opening a FIFO for reading normally waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo((root_ / "FIFO").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root_ / "ZERO");
  EXPECT_EQ(ReadWholeFile(root_ / "LINK"), "abc") << "a link to a regular file is followed";
  // Each of these would block for ever or read without end; each fails at once.
  for (const char* name : {"FIFO", "ZERO", "c"}) {
    EXPECT_THROW(ReadWholeFile(root_ / name), HostError) << name;
    EXPECT_THROW(HostFile(root_ / name, HostFile::Mode::Read), HostError) << name;
  }
  // The limit is inclusive: three bytes pass with a limit of 3 and throw with 2, rather than being
  // cut short.
  EXPECT_EQ(ReadWholeFile(root_ / "REAL", 3), "abc");
  EXPECT_THROW(ReadWholeFile(root_ / "REAL", 2), HostError);
}

}  // namespace
}  // namespace temprix
