#include "platform/command_interpreter.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/host_error.h"
#include "tests/support/scripted_console.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;

// Reads a listing the way the save dialogue checks for an existing test file: items end
// at commas and line ends, blanks and line ends before an item are skipped; three heading
// items are passed over; then each item is compared by its name part (up to the first
// blank among its first 8 characters) until the item just read is the file's last.
class ListingCheck {
 public:
  explicit ListingCheck(std::string bytes) : bytes_(std::move(bytes)) {}

  bool NameExists(const std::string& baseName) {
    for (int i = 0; i < 3; ++i) Item();
    for (;;) {
      std::string item = Item();
      if (pos_ >= bytes_.size()) return false;  // the closing summary is never compared
      std::string head = item.substr(0, 8);
      if (head.substr(0, head.find(' ')) == baseName) return true;
    }
  }

 private:
  std::string Item() {
    while (pos_ < bytes_.size() &&
           (bytes_[pos_] == ' ' || bytes_[pos_] == '\r' || bytes_[pos_] == '\n'))
      ++pos_;
    if (pos_ >= bytes_.size()) throw std::runtime_error("listing ends before an item");
    std::string item;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\r' &&
           bytes_[pos_] != '\n')
      item += bytes_[pos_++];
    if (pos_ < bytes_.size() && bytes_[pos_] == ',') {
      ++pos_;
    } else if (pos_ < bytes_.size() && bytes_[pos_] == '\r') {
      ++pos_;
      if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
    } else if (pos_ < bytes_.size()) {
      ++pos_;
    }
    while (!item.empty() && item.back() == ' ') item.pop_back();
    return item;
  }

  std::string bytes_;
  size_t pos_ = 0;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t crlf; (crlf = text.find("\r\n", start)) != std::string::npos; start = crlf + 2) {
    lines.push_back(text.substr(start, crlf - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// A scratch tree: drive C on root/c, drive A on root/a, programs on root/bin (PATH). The
// current directory is drive C's folder for the test and is restored afterwards.
class CommandInterpreterTest : public ::testing::Test {
 protected:
  CommandInterpreterTest() {
    std::string tmpl = (fs::temp_directory_path() / "temprix-cmd-XXXXXX").string();
    root_ = ::mkdtemp(tmpl.data());
    for (const char* d : {"c", "a", "bin"}) fs::create_directory(root_ / d);
    env_["TEMPRIX_DRIVE_C"] = (root_ / "c").string();
    env_["TEMPRIX_DRIVE_A"] = (root_ / "a").string();
    env_["PATH"] = (root_ / "bin").string();
    fs::current_path(root_ / "c");
  }
  ~CommandInterpreterTest() override {
    fs::current_path(oldCwd_);
    fs::remove_all(root_);
  }

  static void Write(const fs::path& p, const std::string& bytes, int mode = 0644) {
    HostFile f(p, HostFile::Mode::Write);
    f.Write(bytes);
    f.Close();
    fs::permissions(p, static_cast<fs::perms>(mode));
  }
  static std::string Read(const fs::path& p) { return ReadWholeFile(p); }
  static void SetTime(const fs::path& p, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = 5;
    tm.tm_mday = 15;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    timespec times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), times, 0), 0);
  }
  fs::path C() const { return root_ / "c"; }

  fs::path oldCwd_ = fs::current_path();
  fs::path root_;
  std::map<std::string, std::string> env_;
  DosFiles files_{[this](const std::string& name) -> std::optional<std::string> {
    auto it = env_.find(name);
    if (it == env_.end()) return std::nullopt;
    return it->second;
  }};
  FakeClock clock_;
  temprix::testing::ScriptedConsole console_{clock_};
  CommandInterpreter shell_{files_, console_};
};

TEST_F(CommandInterpreterTest, DirListingHasTheShapeTheSaveDialogueReads) {
  fs::create_directory(C() / "DATA");
  Write(C() / "DATA" / "SMITH.TST", "12345");
  Write(C() / "DATA" / "abcdefgh.tst", "x");
  Write(C() / "DATA" / "JONES.TST", "");
  Write(C() / "DATA" / "OTHER.DOC", "");
  Write(C() / "DATA" / "longername.tst", "");  // no DOS name: not listed
  SetTime(C() / "DATA" / "SMITH.TST", 10, 30);
  SetTime(C() / "DATA" / "abcdefgh.tst", 14, 5);
  SetTime(C() / "DATA" / "JONES.TST", 0, 7);

  EXPECT_EQ(shell_.Run("DIR DATA\\*.TST > TEMPRIX.DIR"), 0);
  std::string listing = Read(C() / "TEMPRIX.DIR");
  std::vector<std::string> lines = Lines(listing);
  ASSERT_EQ(lines.size(), 9u) << listing;
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], " Volume in drive C has no label");
  EXPECT_EQ(lines[2].substr(0, 25), " Volume Serial Number is ");
  EXPECT_EQ(lines[3], " Directory of C:\\DATA");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "ABCDEFGH TST          1 06-15-26   2:05p");
  EXPECT_EQ(lines[6], "JONES    TST          0 06-15-26  12:07a");
  EXPECT_EQ(lines[7], "SMITH    TST          5 06-15-26  10:30a");
  EXPECT_EQ(lines[8].substr(0, 18), "        3 File(s) ");
  EXPECT_EQ(lines[8].substr(lines[8].size() - 11), " bytes free");
  EXPECT_EQ(listing.find(','), std::string::npos);

  for (const char* name : {"SMITH", "ABCDEFGH", "JONES"}) {
    EXPECT_TRUE(ListingCheck(listing).NameExists(name)) << name;
  }
  for (const char* name : {"SMIT", "OTHER", "LONGERNA", "3", "", "Volume"}) {
    EXPECT_FALSE(ListingCheck(listing).NameExists(name)) << name;
  }
  EXPECT_EQ(console_.releases, 0);
}

TEST_F(CommandInterpreterTest, DirFindingNothingStillReadsAsNoSuchName) {
  fs::create_directory(C() / "DATA");
  Write(C() / "DATA" / "OTHER.DOC", "");
  // An empty folder, a folder that does not exist, and one on another drive.
  for (const char* pattern : {"DATA\\*.TST", "NODATA\\*.TST", "A:\\*.TST"}) {
    EXPECT_EQ(shell_.Run(std::string("DIR ") + pattern + " > TEMPRIX.DIR"), 1) << pattern;
    std::string listing = Read(C() / "TEMPRIX.DIR");
    std::vector<std::string> lines = Lines(listing);
    ASSERT_EQ(lines.size(), 6u) << listing;
    EXPECT_EQ(lines[5], "File not found");
    EXPECT_FALSE(ListingCheck(listing).NameExists("SMITH")) << pattern;
    EXPECT_FALSE(ListingCheck(listing).NameExists("File")) << pattern;
  }
  EXPECT_EQ(Lines(Read(C() / "TEMPRIX.DIR"))[3], " Directory of A:\\");
}

TEST_F(CommandInterpreterTest, DirOfAFolderOrANameWithoutExtensionListsAllItHolds) {
  fs::create_directories(C() / "TEMPRIX" / "DATA");
  Write(C() / "TEMPRIX" / "SMITH.TST", "");
  Write(C() / "TEMPRIX" / "SMITH.DOC", "");
  Write(C() / "TEMPRIX" / "README", "");
  ASSERT_EQ(shell_.Run("dir c:\\temprix > LIST.TXT"), 0);
  std::vector<std::string> all = Lines(Read(C() / "LIST.TXT"));
  ASSERT_EQ(all.size(), 10u);
  EXPECT_EQ(all[3], " Directory of C:\\TEMPRIX");
  EXPECT_EQ(all[5].substr(0, 24), "DATA         <DIR>      ");
  EXPECT_EQ(all[6].substr(0, 13), "README       ");
  ASSERT_EQ(shell_.Run("DIR TEMPRIX\\SMITH > LIST.TXT"), 0);
  EXPECT_EQ(Lines(Read(C() / "LIST.TXT")).size(), 8u);  // SMITH.DOC and SMITH.TST
}

TEST_F(CommandInterpreterTest, AnOutputFileThatCannotBeMadeMeansTheCommandCannotRun) {
  EXPECT_THROW(shell_.Run("DIR *.TST > NOFOLDER\\TEMPRIX.DIR"), HostError);
  EXPECT_THROW(shell_.Run("DIR *.TST > Q:\\TEMPRIX.DIR"), HostError);
  EXPECT_THROW(shell_.Run("DIR *.TST >"), HostError);
  EXPECT_EQ(console_.releases, 0);
}

TEST_F(CommandInterpreterTest, OutputNeverGoesThroughAPlantedLinkOrIntoAFifo) {
  Write(C() / "VICTIM", "keep");
  fs::create_symlink(C() / "VICTIM", C() / "TEMPRIX.DIR");
  ASSERT_EQ(::mkfifo((C() / "PIPE.DIR").c_str(), 0600), 0);
  // Each fails at once, as an output file that cannot be made does.
  EXPECT_THROW(shell_.Run("DIR *.TST > TEMPRIX.DIR"), HostError);
  EXPECT_THROW(shell_.Run("DIR *.TST >> TEMPRIX.DIR"), HostError);
  EXPECT_THROW(shell_.Run("DIR *.TST > PIPE.DIR"), HostError);
  EXPECT_EQ(Read(C() / "VICTIM"), "keep");

  // COPY writes its target beside it under a name of its own, never through a link
  // planted where a temporary file might be expected.
  Write(C() / "NEW.TXT", "new");
  fs::create_symlink(C() / "VICTIM", C() / "OLD.TXT.$$$");
  Write(C() / "OLD.TXT", "old");
  EXPECT_EQ(shell_.Run("COPY NEW.TXT OLD.TXT > NUL"), 0);
  EXPECT_EQ(Read(C() / "OLD.TXT"), "new");
  EXPECT_EQ(Read(C() / "VICTIM"), "keep");
  // Several files onto one plain name are refused, and the target stays as it was.
  Write(C() / "N2.TXT", "2");
  EXPECT_EQ(shell_.Run("COPY N*.TXT OLD.TXT > COPY.LOG"), 1);
  EXPECT_EQ(Read(C() / "COPY.LOG"),
            "File creation error - OLD.TXT\r\n        0 file(s) copied\r\n");
  EXPECT_EQ(Read(C() / "OLD.TXT"), "new");
  EXPECT_EQ(Read(C() / "VICTIM"), "keep");
}

TEST_F(CommandInterpreterTest, TroubleInsideABuiltInIsReportedInItsOutput) {
  EXPECT_EQ(shell_.Run("DIR Q:\\*.TST > OUT.TXT"), 1);
  EXPECT_EQ(Read(C() / "OUT.TXT"), "Invalid drive\r\n");
  EXPECT_EQ(shell_.Run("DEL NOSUCH.DIR >> OUT.TXT"), 1);
  EXPECT_EQ(Read(C() / "OUT.TXT"), "Invalid drive\r\nFile not found\r\n");
  // Without redirection the message goes to the terminal, with the console handed over.
  EXPECT_EQ(shell_.Run("DEL NOSUCH.DIR"), 1);
  EXPECT_EQ(console_.releases, 1);
  EXPECT_EQ(console_.reclaims, 1);
}

TEST_F(CommandInterpreterTest, DelRemovesMatchingFilesInAnyCase) {
  Write(C() / "temprix.dir", "listing");
  EXPECT_EQ(shell_.Run("DEL TEMPRIX.DIR"), 0);
  EXPECT_FALSE(fs::exists(C() / "temprix.dir"));
  fs::create_directory(C() / "KEEP.BAK");
  Write(C() / "a.bak", "");
  Write(C() / "B.BAK", "");
  Write(C() / "c.txt", "");
  EXPECT_EQ(shell_.Run("ERASE *.BAK"), 0);
  EXPECT_EQ(Names(C()), (std::set<std::string>{"KEEP.BAK", "c.txt"}));
  EXPECT_EQ(console_.releases, 0);  // nothing to say, nothing shown
}

TEST_F(CommandInterpreterTest, CopyWithRenamedExtensionsInstallsOntoAnotherDrive) {
  fs::path disk = root_ / "a";
  fs::current_path(disk);
  Write(disk / "temprix.ex_", "main program");
  Write(disk / "docpage.ex_", "viewer");
  Write(disk / "ptl.da_", "words");
  Write(disk / "notes.txt", "");
  SetTime(disk / "temprix.ex_", 9, 0);
  fs::create_directory(C() / "TEMPRIX");
  Write(C() / "TEMPRIX" / "DOCPAGE.EXE", "old viewer");

  EXPECT_EQ(shell_.Run("COPY *.ex_ C:\\TEMPRIX\\*.exe > NULL"), 0);
  // The existing DOCPAGE.EXE is replaced in place, whatever its case; no temporary is left.
  EXPECT_EQ(Names(C() / "TEMPRIX"), (std::set<std::string>{"DOCPAGE.EXE", "temprix.exe"}));
  EXPECT_EQ(Read(C() / "TEMPRIX" / "temprix.exe"), "main program");
  EXPECT_EQ(Read(C() / "TEMPRIX" / "DOCPAGE.EXE"), "viewer");
  EXPECT_EQ(fs::last_write_time(C() / "TEMPRIX" / "temprix.exe"),
            fs::last_write_time(disk / "temprix.ex_"));
  EXPECT_FALSE(fs::exists(disk / "NULL"));
  EXPECT_FALSE(fs::exists(disk / "null"));

  EXPECT_EQ(shell_.Run("COPY *.da_ C:\\TEMPRIX\\*.dat > COPY.LOG"), 0);
  EXPECT_EQ(Read(disk / "COPY.LOG"), "PTL.DA_\r\n        1 file(s) copied\r\n");
  EXPECT_EQ(Read(C() / "TEMPRIX" / "ptl.dat"), "words");

  EXPECT_EQ(shell_.Run("COPY *.ba_ C:\\TEMPRIX\\*.bat > COPY.LOG"), 1);
  EXPECT_EQ(Read(disk / "COPY.LOG"), "File not found - *.ba_\r\n        0 file(s) copied\r\n");

  // Into a folder the names are kept; onto a folder that does not exist nothing is copied.
  EXPECT_EQ(shell_.Run("COPY NOTES.TXT C:\\TEMPRIX > NUL"), 0);
  EXPECT_TRUE(fs::exists(C() / "TEMPRIX" / "notes.txt"));
  EXPECT_EQ(shell_.Run("COPY *.ex_ C:\\NOWHERE\\*.exe > NUL"), 1);
  EXPECT_FALSE(fs::exists(C() / "NOWHERE"));
  EXPECT_EQ(shell_.Run("COPY notes.txt NOTES.TXT > COPY.LOG"), 1);
  EXPECT_EQ(Read(disk / "COPY.LOG"),
            "File cannot be copied onto itself\r\n        0 file(s) copied\r\n");
}

// Only what the programs of this package run is built in: other DOS commands are no
// programs here either, and nothing of them happens.
TEST_F(CommandInterpreterTest, CommandsNoProgramUsesAreNotBuiltIn) {
  for (const char* line : {"REN A.TXT B.TXT", "MD C:\\APPS", "CD C:\\", "CD..", "A:"}) {
    EXPECT_THROW(shell_.Run(line), HostError) << line;
  }
  Write(C() / "a.txt", "a");
  EXPECT_THROW(shell_.Run("RENAME a.txt b.txt"), HostError);
  EXPECT_EQ(Names(C()), (std::set<std::string>{"a.txt"}));
  EXPECT_FALSE(fs::exists(C() / "APPS"));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), C()));
}

TEST_F(CommandInterpreterTest, SetupExeRunsTheHostProgramWithTheConsoleHandedOver) {
  fs::create_symlink("/bin/true", C() / "setup");
  EXPECT_EQ(shell_.Run("SETUP.EXE Q"), 0);
  EXPECT_EQ(console_.releases, 1);
  EXPECT_EQ(console_.reclaims, 1);
  fs::create_symlink("/bin/false", C() / "failer");
  EXPECT_EQ(shell_.Run("FAILER"), 1);
  EXPECT_EQ(console_.reclaims, 2);
  // Ctrl-C was held off only while the program ran.
  struct sigaction now {};
  ::sigaction(SIGINT, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(CommandInterpreterTest, AProgramThatCannotBeFoundOrRunThrows) {
  Write(C() / "DATAFILE.EXE", "not a program", 0644);
  EXPECT_THROW(shell_.Run("DOCPAGE ADDINFO.DOC"), HostError);
  EXPECT_THROW(shell_.Run("DATAFILE"), HostError);
  EXPECT_THROW(shell_.Run("Q:\\SETUP.EXE"), HostError);
  EXPECT_THROW(shell_.Run("*.EXE"), HostError);
  EXPECT_EQ(console_.releases, 0);
  // Executable but no program: no shell is tried in its place, and the console comes back.
  Write(C() / "script", "echo ran > RAN.TXT\n", 0755);
  EXPECT_THROW(shell_.Run("SCRIPT"), HostError);
  EXPECT_FALSE(fs::exists(C() / "RAN.TXT"));
  EXPECT_EQ(console_.releases, 1);
  EXPECT_EQ(console_.reclaims, 1);
}

// A refused program is not started under any of its DOS spellings, and the console is never
// lent; other programs still run.
TEST_F(CommandInterpreterTest, RefusedProgramsAreNotStartedUnderAnySpelling) {
  fs::create_symlink("/bin/true", C() / "setup");
  fs::create_symlink("/bin/true", C() / "docpage");
  shell_.Refuse(CommandInterpreter::RefusedFromEnvironment(" setup ,,FORM"));
  for (const char* line : {"SETUP.EXE Q", "setup", "C:\\SETUP.EXE Q", "SeTuP.com", "FORM"}) {
    SCOPED_TRACE(line);
    EXPECT_THROW(shell_.Run(line), HostError);
  }
  EXPECT_EQ(console_.releases, 0);
  EXPECT_EQ(shell_.Run("DOCPAGE ADDINFO.DOC"), 0);
  fs::create_symlink("/bin/true", C() / "setupx");
  EXPECT_EQ(shell_.Run("SETUPX"), 0);  // only whole names are refused
}

TEST_F(CommandInterpreterTest, ProgramsAreLookedUpTheDosWay) {
  Write(C() / "12m.COM", "", 0755);
  Write(C() / "12m", "", 0755);
  Write(C() / "TOOL.EXE", "", 0644);  // found first, but not executable: passed over
  Write(root_ / "bin" / "tool", "", 0755);
  fs::create_directory(C() / "sub");
  Write(C() / "sub" / "docpage", "", 0755);
  EXPECT_EQ(shell_.FindProgram("12M"), C() / "12m.COM");
  EXPECT_EQ(shell_.FindProgram("12m.com"), C() / "12m.COM");
  EXPECT_EQ(shell_.FindProgram("TOOL"), root_ / "bin" / "tool");
  EXPECT_EQ(shell_.FindProgram("SUB\\DOCPAGE"), C() / "sub" / "docpage");
  EXPECT_EQ(shell_.FindProgram("C:\\SUB\\DOCPAGE.EXE"), C() / "sub" / "docpage");
  EXPECT_THROW(shell_.FindProgram("DOCPAGE"), HostError);  // a folder is searched only if named
}

// Installed, the package's programs sit in their own folder under names of their own: SETUP
// is found there as temprix-setup after the current directory and before PATH, under any
// DOS spelling, while a copy in the current directory still comes first and other names are
// never looked up there.
TEST_F(CommandInterpreterTest, InstalledProgramsAreFoundUnderTheirInstalledNames) {
  fs::create_directory(root_ / "usr");
  Write(root_ / "usr" / "temprix-setup", "", 0755);
  Write(root_ / "usr" / "docpage", "", 0755);
  Write(root_ / "usr" / "tool", "", 0755);
  Write(root_ / "bin" / "setup", "", 0755);
  shell_.InstalledIn(root_ / "usr", {{"SETUP", "temprix-setup"}, {"DOCPAGE", "docpage"}});
  struct Case {
    const char* name;
    fs::path found;
  };
  for (const Case& c : {Case{"SETUP.EXE", root_ / "usr" / "temprix-setup"},
                        Case{"setup", root_ / "usr" / "temprix-setup"},
                        Case{"DOCPAGE", root_ / "usr" / "docpage"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(shell_.FindProgram(c.name), c.found);
  }
  EXPECT_THROW(shell_.FindProgram("TOOL"), HostError);
  Write(C() / "setup", "", 0755);
  EXPECT_EQ(shell_.FindProgram("SETUP.EXE"), C() / "setup");
  shell_.Refuse({"SETUP"});
  EXPECT_THROW(shell_.Run("SETUP.EXE Q"), HostError);
}

TEST_F(CommandInterpreterTest, ArgumentsReachTheProgramLiterallyAndItsOutputIsRedirected) {
  fs::create_symlink("/bin/echo", C() / "echoargs");
  EXPECT_EQ(shell_.Run("ECHOARGS $(x);| `y` *.* & ; 'q' \"r s\" > OUT.TXT"), 0);
  EXPECT_EQ(Read(C() / "OUT.TXT"), "$(x);| `y` *.* & ; 'q' r s\n");
  EXPECT_EQ(shell_.Run("ECHOARGS C:\\TEMPRIX\\*.*/E >> OUT.TXT"), 0);
  EXPECT_EQ(Read(C() / "OUT.TXT"), "$(x);| `y` *.* & ; 'q' r s\nC:\\TEMPRIX\\*.*/E\n");
  EXPECT_EQ(shell_.Run("ECHOARGS hidden > NULL"), 0);
  EXPECT_EQ(shell_.Run("ECHOARGS hidden >nul:"), 0);
  EXPECT_EQ(Names(C()), (std::set<std::string>{"OUT.TXT", "echoargs"}));
  EXPECT_EQ(console_.releases, 4);
  EXPECT_EQ(console_.reclaims, 4);
}

}  // namespace
}  // namespace temprix
