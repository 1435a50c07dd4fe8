/*
 * Plays whole installer runs against a scripted keyboard and a fake clock, while the files,
 * folders and packed disks are real ones below a temporary folder. A test queues keys in the
 * script, Run drives RunInstall, and each screen passes through WatchingConsole, which notes it
 * before the test compares rows, status lines, times and files. When the keys run out, the
 * ScriptEnded exception breaks the run off at the prompt that was waiting, so that prompt can be
 * examined. Tests that copy files must call MakeDisks before Run, since it builds the disks and
 * enters the first one again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "install/disk_maker.h"
#include "install/installer.h"
#include "install/packed_file.h"
#include "platform/command_interpreter.h"
#include "platform/host_error.h"
#include "tests/install/temp_folder.h"
#include "tests/support/scripted_console.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::CurrentFolderGuard;
using testing::EnvVarGuard;
using testing::ScriptedConsole;
using testing::ScriptEnded;
using testing::TempFolder;
using testing::WriteFile;

// What the user saw: every presented screen (its rows as text) with the fake time, and the
// status line (row 23) at each bell. Everything else goes to the scripted console.
class WatchingConsole final : public Console {
 public:
  WatchingConsole(ScriptedConsole& script, const FakeClock& clock)
      : script_(script), clock_(clock) {}
  struct Shot {
    Millis at;
    std::vector<std::string> rows;  // rows[r] is row r; rows[0] unused
  };

  DisplayCaps Caps() const override { return script_.Caps(); }
  // The first entry is a placeholder so that indexes match the screen's row numbers, which start
  // at 1. A screen whose text equals the last one is dropped, so a shot's time is when its text
  // first appeared; a change of colour or cursor alone leaves no shot.
  void Present(const TextScreen& screen, const MouseDriver& mouse) override {
    script_.Present(screen, mouse);
    Shot shot{clock_.Now(), {""}};
    for (int r = 1; r <= TextScreen::kRows; ++r) shot.rows.push_back(screen.RowText(r));
    if (shots.empty() || shots.back().rows != shot.rows) shots.push_back(std::move(shot));
  }
  std::vector<InputEvent> Wait(Millis timeout) override { return script_.Wait(timeout); }
  void Release() override { script_.Release(); }
  void Reclaim() override { script_.Reclaim(); }
  // The message is taken from the last screen presented, so a bell rung before its message is on
  // the screen would be noted with the older text.
  void Bell() override { bells.push_back(shots.empty() ? "" : Trim(shots.back().rows[23])); }

  // A string of blanks comes out empty: the search finds nothing and returns npos, npos + 1 wraps
  // to 0, and the first erase removes everything.
  static std::string Trim(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, s.find_first_not_of(' '));
    return s;
  }
  // The status line messages in the order they were shown, repeats of one left out.
  std::vector<std::string> StatusLines() const {
    std::vector<std::string> out;
    for (const Shot& s : shots) {
      std::string line = Trim(s.rows[23]);
      // Blank rows are skipped before the comparison, so a message that is cleared and then shown
      // again still counts once.
      if (!line.empty() && (out.empty() || out.back() != line)) out.push_back(line);
    }
    return out;
  }
  // When a status line was first shown and when the next one replaced it.
  std::pair<Millis, Millis> Shown(const std::string& line) const {
    // -1 means not seen. A message that was never shown returns -1 twice, a difference of 0, which
    // fails the checks for 500, 800 or 1500 milliseconds.
    Millis from{-1}, to{-1};
    for (const Shot& s : shots) {
      bool is = Trim(s.rows[23]) == line;
      if (is && from.count() < 0) from = s.at;
      // A blank status row does not end the time of a message; only the next text does. The first
      // showing is the one measured, even if the message returns later.
      if (!is && from.count() >= 0 && Trim(s.rows[23]) != "") return {from, s.at};
    }
    return {from, to};
  }

  std::vector<Shot> shots;
  std::vector<std::string> bells;

 private:
  ScriptedConsole& script_;
  const FakeClock& clock_;
};

// Columns count from 1, so Padded(7, text) puts six blanks before the text. The column must be at
// least 1, and a row that grows past 80 characters is cut there.
std::string Padded(int col, std::string_view text) {
  std::string row(static_cast<std::size_t>(col - 1), ' ');
  row += text;
  row.resize(80, ' ');
  return row;
}

// A machine with drive C: mapped to a temporary folder and the installer started in the
// folder of the first distribution disk.
class InstallerTest : public ::testing::Test {
 protected:
  InstallerTest()
      : driveC_("TEMPRIX_DRIVE_C", (tmp_.Path() / "c").string()),
        driveB_("TEMPRIX_DRIVE_B", (tmp_.Path() / "b").string()),
        noDriveQ_("TEMPRIX_DRIVE_Q", std::nullopt),
        script_(clock_),
        console_(script_, clock_),
        sound_(clock_),
        files_([this](const std::string& name) -> std::optional<std::string> {
          // These are the same folders the environment variables name: the installer asks this
          // function inside the test, while the expander reads the environment, and both must
          // reach the same drives. Q: is unknown to both.
          if (name == "TEMPRIX_DRIVE_C") return (tmp_.Path() / "c").string();
          if (name == "TEMPRIX_DRIVE_B") return (tmp_.Path() / "b").string();
          if (name == "HOME") return (tmp_.Path() / "home").string();
          return std::nullopt;
        }),
        commands_(files_, console_),
        host_(console_, clock_, sound_, files_, commands_) {
    fs::create_directories(tmp_.Path() / "c");
    fs::create_directories(tmp_.Path() / "b");
    fs::create_directories(tmp_.Path() / "home");
    fs::create_directories(Disk(1));
    // The installer looks for its files in the current folder, so the run has to begin inside the
    // first disk.
    fs::current_path(Disk(1));
  }

  fs::path Disk(int n) const { return tmp_.Path() / "disks" / ("disk" + std::to_string(n)); }
  fs::path C() const { return tmp_.Path() / "c"; }
  const TextScreen& Screen() { return host_.Screen(); }
  std::string Row(int r) { return Screen().RowText(r); }

  // Runs the installer on the script; a script that runs out ends the run (-1).
  int Run() {
    // The installer's own results in these tests are 0 and 1, so -1 cannot be taken for either.
    // The screen stays as it was when the keys ran out.
    try {
      return RunInstall(host_, [](const std::string&) { return std::nullopt; });
    } catch (const ScriptEnded&) {
      return -1;
    }
  }

  // A small package: programs, data, documents and configuration, plus the real expander.
  void MakePackage() {
    fs::path pkg = Package();
    fs::create_directories(pkg / "DATA");
    auto program = [&](const std::string& name, const std::string& bytes) {
      WriteFile(pkg / name, bytes);
      fs::permissions(pkg / name, fs::perms::owner_all);
    };
    // These bytes are never run, because the tests call RunInstall directly; the expander below
    // has to be the built program, as it is started for real.
    program("install", "installer placeholder");
    fs::copy_file(fs::path(TEMPRIX_BIN_DIR) / "12m", pkg / "12m");
    // The literal is split after \x7f because a hex escape takes in every hex digit that follows,
    // and the E of ELF is one.
    program("temprix",
            "\x7f"
            "ELF temprix " +
                std::string(5000, 't'));
    program("docpage",
            "\x7f"
            "ELF docpage");
    program("setup",
            "\x7f"
            "ELF setup");
    WriteFile(pkg / "TEMPRIX.DAT", "1,\"Bold\",\"Daring\"\r\n");
    WriteFile(pkg / "PTL.DAT", "\"Animated\"\r\n");
    WriteFile(pkg / "SSE.DAT", "\"Talks a lot\"\r\n");
    WriteFile(pkg / "ADDINFO.DOC", "More.\r\n");
    WriteFile(pkg / "TEMPRIX.DOC", "How to.\r\n");
    WriteFile(pkg / "TEMPRIX.CFG", "DATA\\\r\n14\r\n");
  }
  fs::path Package() const { return tmp_.Path() / "package"; }

  // The package on one disk, or on two: the programs and the configuration on the first,
  // the rest on the second.
  void MakeDisks(int count, bool markFirst = true) {
    MakePackage();
    std::vector<std::string> warnings;
    // Room for all on one disk, whatever the size of the expander this build made.
    auto disks = LayoutDisks(CollectPackage(Package()), std::uint64_t{1} << 40, warnings);
    // LayoutDisks has put everything on one disk, which is now split by name. The expander and the
    // generated README.ba_ match none of the names tested, so they go to the second disk with the
    // data and documents.
    if (count == 2) {
      std::vector<DiskFile> first, second;
      for (DiskFile& f : disks[0]) {
        (f.name.ends_with(".ex_") || f.name.ends_with(".cf_") || f.name == "install" ? first
                                                                                     : second)
            .push_back(f);
      }
      // The marker tells the installer that another disk follows. Without it the first disk passes
      // for the last one, although it carries no expander.
      if (markFirst) first.push_back({"disk.###", "next\r\n", false});
      disks = {first, second};
    }
    WriteDisks(disks, tmp_.Path() / "disks");
    fs::current_path(Disk(1));  // the old folder has just been replaced
  }

  // The installed file whatever the case of its name.
  fs::path Installed(const std::string& dosPath) { return files_.ToHost(dosPath); }

  // The folder must end in a backslash, since file names are joined straight onto it. TEMPRIX.CFG
  // is not among the files compared.
  void ExpectInstalledPackage(const std::string& folder) {
    const std::map<std::string, std::string> expected{
        {"TEMPRIX.EXE", "temprix"},     {"DOCPAGE.EXE", "docpage"},    {"SETUP.EXE", "setup"},
        {"TEMPRIX.DAT", "TEMPRIX.DAT"}, {"PTL.DAT", "PTL.DAT"},        {"SSE.DAT", "SSE.DAT"},
        {"ADDINFO.DOC", "ADDINFO.DOC"}, {"TEMPRIX.DOC", "TEMPRIX.DOC"}};
    for (const auto& [name, source] : expected) {
      fs::path p = Installed(folder + name);
      // A missing file ends this helper here, before the comparison tries to read it. The caller
      // still goes on with its own checks.
      ASSERT_TRUE(fs::exists(p)) << name;
      EXPECT_TRUE(ReadWholeFile(p) == ReadWholeFile(Package() / source)) << name;
    }
    for (const char* program : {"TEMPRIX.EXE", "DOCPAGE.EXE", "SETUP.EXE", "README.BAT"}) {
      auto perms = fs::status(Installed(folder + program)).permissions();
      EXPECT_NE(perms & fs::perms::owner_exec, fs::perms::none) << program;
    }
    EXPECT_EQ(ReadWholeFile(Installed(folder + "README.BAT")), ReadmeBatch());
    EXPECT_TRUE(fs::is_directory(Installed(folder + "DATA")));
  }

  // Members are destroyed in reverse order, so the folder outlives the guards and everything that
  // works in it. The clock, consoles and files likewise come before the objects that are given
  // references to them, with the host last.
  TempFolder tmp_;
  CurrentFolderGuard cwd_;
  // The expander runs as a program of its own and finds the drives in the environment.
  EnvVarGuard driveC_, driveB_, noDriveQ_;
  FakeClock clock_;
  ScriptedConsole script_;
  WatchingConsole console_;
  RecordingSound sound_;
  DosFiles files_;
  CommandInterpreter commands_;
  Host host_;
};

TEST_F(InstallerTest, WarningScreenInItsFrame) {
  // No key is queued, so the run breaks off at the first wait, with the warning still on the
  // screen.
  EXPECT_EQ(Run(), -1);
  const std::string rule(69, static_cast<char>(205));
  EXPECT_EQ(Row(2), Padded(6, rule));
  EXPECT_EQ(Row(3), Padded(6, "                  Installation Program For: TEMPRIX"));
  EXPECT_EQ(Row(4), Padded(6, rule));
  EXPECT_EQ(Row(10), Padded(10, "   Check To Make Sure This Disk Is NOT Write Protected!"));
  EXPECT_EQ(Row(12), Padded(10, " Press Any Key When You Are Ready To Proceed With Install."));
  EXPECT_EQ(Row(22), Padded(6, rule));
  EXPECT_EQ(Row(24), Padded(6, rule));
  for (int r : {1, 5, 11, 25}) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
  EXPECT_EQ(Screen().At(1, 1), (Cell{' ', 15, 1}));
  // The title row starts at column 6 with 18 blanks, which puts Installation at column 24 and the
  // P of Program 13 columns later, at 37.
  EXPECT_EQ(Screen().At(3, 37), (Cell{'P', 15, 1}));
  EXPECT_EQ(Screen().GetCursorShape(), CursorShape::Hidden);
}

TEST_F(InstallerTest, NewInstallationPromptShowsTheDefaultPath) {
  // One key leaves the warning screen, which is why the scripts for the later screens begin with
  // it.
  script_.Key("x");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(6), Padded(7, "If you wish to use the path shown below for the location of this"));
  EXPECT_EQ(Row(8), Padded(7, "version of TEMPRIX then press the ENTER key now. If you want to"));
  EXPECT_EQ(Row(10), Padded(7, "locate this version in a different directory then type the new"));
  EXPECT_EQ(Row(12), Padded(7, "path and press the ENTER key."));
  EXPECT_EQ(Row(14),
            Padded(7, "If you wish to install to a floppy disk use the drive letter only."));
  EXPECT_EQ(Row(16), Padded(7, "Example:   B:  to go to Drive-B  [Must Be At Least 720 kB Disk]"));
  EXPECT_EQ(Row(20), Padded(25, "Current Path >>>>   C:\\TEMPRIX\\"));
  EXPECT_EQ(Row(23), Padded(7, "                     Press ESC To Exit Install"));
  EXPECT_EQ(Screen().GetCursorShape(), CursorShape::Block);
}

TEST_F(InstallerTest, EarlierVersionFoundShowsTheUpdateText) {
  fs::create_directories(C() / "TEMPRIX");
  // The lower-case name shows that an earlier program is found whatever the case of its file name.
  WriteFile(C() / "TEMPRIX" / "temprix.exe", "old");
  script_.Key("x");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(6), std::string(80, ' '));
  EXPECT_EQ(Row(8),
            Padded(7, "It has been detected that an earlier version of TEMPRIX is installed"));
  EXPECT_EQ(Row(10),
            Padded(7, "at the location shown below. If you wish to update your old version"));
  EXPECT_EQ(Row(12),
            Padded(7, "with this new one using the same path then press the ENTER key now."));
  EXPECT_EQ(Row(14), Padded(7, "If you want to locate this version in a different directory then"));
  EXPECT_EQ(Row(16), Padded(7, "type the new path below and press the ENTER key."));
}

TEST_F(InstallerTest, EscAsTheFirstKeyEndsAtOnceWithNothingWritten) {
  // Esc before anything is typed is a normal exit with result 0; after typing it only discards the
  // path, as a later test shows.
  script_.Key("x").Esc();
  EXPECT_EQ(Run(), 0);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(Row(r), std::string(80, ' ')) << r;
  EXPECT_TRUE(fs::is_empty(C()));
  EXPECT_EQ(fs::current_path(), Disk(1));
  EXPECT_TRUE(script_.Done());
}

TEST_F(InstallerTest, InvalidPathsShowTheMessageWithABellAndAskAgain) {
  // (A path too long for its row cannot be typed at all: see ALongPathStopsAtTheEndOfItsRow.)
  for (std::string typed : {"1:\\X", "c\\x", "C:\\X:Y"}) {
    SCOPED_TRACE(typed);
    // The bells pile up over the runs of this loop, so they are cleared to leave just the one from
    // this path.
    console_.bells.clear();
    script_.Key("x").Type(typed).Enter();
    EXPECT_EQ(Run(), -1);
    EXPECT_EQ(Row(23), Padded(8, "This Is NOT A Valid Path - Please Re-Type!"));
    EXPECT_EQ(console_.bells,
              (std::vector<std::string>{"This Is NOT A Valid Path - Please Re-Type!"}));
    EXPECT_EQ(Row(20), Padded(25, "Current Path >>>>"));  // emptied, waiting for a new one
    EXPECT_TRUE(fs::is_empty(C()));
  }
}

TEST_F(InstallerTest, EscWhileTypingDiscardsTheTypingAsAnInvalidPath) {
  script_.Key("x").Type("C:\\OTHER").Esc();
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(console_.bells.size(), 1u);
  EXPECT_EQ(Row(23), Padded(8, "This Is NOT A Valid Path - Please Re-Type!"));
}

TEST_F(InstallerTest, TypingEchoesUpperCaseAndBackspaceTakesCharactersBack) {
  script_.Key("x").Type("c:\\ab").Key("\b").Key("\x7f").Type("x");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(20), Padded(25, "Current Path >>>>   C:\\X"));
  EXPECT_EQ(Screen().CursorCol(), 49);

  script_.Key("x").Type("ab");
  // Four backspaces meet two characters. The two extra ones change nothing, and the cursor stays
  // at column 45.
  for (int i = 0; i < 4; ++i) script_.Key("\b");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(20), Padded(25, "Current Path >>>>"));  // the first character is gone too
  EXPECT_EQ(Screen().CursorCol(), 45);
}

// install reads only the keyboard: clicks in the middle of typing are let go, and the keys
// after them are taken.
TEST_F(InstallerTest, ClicksWhileTypingChangeNothing) {
  script_.Key("x").Type("c:\\a").QuickClick(10, 10).Press(12, 12, 3).Type("b");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(20), Padded(25, "Current Path >>>>   C:\\AB"));
}

TEST_F(InstallerTest, ALongPathStopsAtTheEndOfItsRow) {
  script_.Key("x").Type("C:\\" + std::string(60, 'A'));
  EXPECT_EQ(Run(), -1);
  // 35 characters from column 45: the backslash the path gets still fits on the row.
  EXPECT_EQ(Row(20), std::string(24, ' ') + "Current Path >>>>" + std::string(3, ' ') + "C:\\" +
                         std::string(32, 'A') + " ");
  EXPECT_EQ(Row(21), std::string(80, ' '));
}

TEST_F(InstallerTest, BackspaceFirstEmptiesThePathAndEnterRestoresTheDefault) {
  script_.Key("x").Key("\b");
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(20), Padded(25, "Current Path >>>>"));

  // Backspace as the first key clears the default, and Enter on the empty path brings it back and
  // asks again. It does not install, so drive C: stays empty.
  script_.Key("x").Key("\b").Enter();
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(Row(20), Padded(25, "Current Path >>>>   C:\\TEMPRIX\\"));
  EXPECT_EQ(Row(6), Padded(7, "If you wish to use the path shown below for the location of this"));
  EXPECT_TRUE(fs::is_empty(C()));
}

TEST_F(InstallerTest, NewInstallationFromTwoDisksIntoATypedPath) {
  MakeDisks(2);
  // The first key leaves the warning screen, the first blank answers the request for the next
  // disk, and the second leaves the closing screen.
  script_.Key("x").Type("c:\\apps\\test").Enter().Key(" ").Key(" ");
  EXPECT_EQ(Run(), 0);
  ExpectInstalledPackage("C:\\APPS\\TEST\\");
  EXPECT_TRUE(fs::exists(Installed("C:\\APPS\\TEST\\TEMPRIX.CFG")));

  // A message appears for each kind of file even if the disk has none of that kind: the first disk
  // holds no data files, yet its pass shows the .DAT line.
  const std::vector<std::string> copyPass{
      "Now Copying All  .EXE  Files", "Now Copying All  .DAT  Files",
      "Now Copying All  .DOC  Files", "Now Copying All  .CFG  File",
      "Now Copying All  .BAT  Files"};
  // Folders are made one level at a time, each with its own message. The DATA folder is made too,
  // but without a message.
  std::vector<std::string> expected{"Press ESC To Exit Install",
                                    "Now Creating Directory:  C:\\APPS",
                                    "Now Creating Directory:  C:\\APPS\\TEST"};
  expected.insert(expected.end(), copyPass.begin(), copyPass.end());
  expected.push_back("Please Enter The Next Disk and Press Any Key!");
  // The configuration came with the first disk, so the second pass leaves it out.
  for (const std::string& line : copyPass) {
    if (line != "Now Copying All  .CFG  File") expected.push_back(line);
  }
  expected.push_back("Now Expanding All Files");
  expected.push_back("Installation Is Complete!");
  expected.push_back("Press Any Key To Exit To DOS");
  EXPECT_EQ(console_.StatusLines(), expected);
  EXPECT_EQ(console_.bells,
            (std::vector<std::string>{"Please Enter The Next Disk and Press Any Key!"}));

  auto [from, to] = console_.Shown("Now Creating Directory:  C:\\APPS");
  // The fake clock makes these times exact: 800 milliseconds for a folder, 1500 for the completion
  // message and 500 for a copying or expanding step. For the .EXE line this measures the first
  // disk's pass.
  EXPECT_EQ((to - from).count(), 800);
  auto [doneFrom, doneTo] = console_.Shown("Installation Is Complete!");
  EXPECT_EQ((doneTo - doneFrom).count(), 1500);
  for (const char* line : {"Now Copying All  .EXE  Files", "Now Expanding All Files"}) {
    auto [shownFrom, shownTo] = console_.Shown(line);
    EXPECT_EQ((shownTo - shownFrom).count(), 500) << line;
  }
  // The messages stand at column 8; the prompts' own lines start with their blanks at 7.
  for (const auto& shot : console_.shots) {
    std::string line = WatchingConsole::Trim(shot.rows[23]);
    if (line.empty() || line.starts_with("Press")) continue;
    EXPECT_EQ(shot.rows[23].find_first_not_of(' '), 7u) << line;
  }

  // The closing screen, then the text left behind in the target folder.
  bool closing = false;
  // The closing screen has been replaced by the time Run returns, so it is looked for among the
  // shots. Both rows must match in the same one.
  for (const auto& shot : console_.shots) {
    closing =
        closing ||
        (shot.rows[6] ==
             Padded(7, "Your new version of TEMPRIX is now installed and ready for use.") &&
         shot.rows[18] == Padded(7, "file by typing README and pressing ENTER at the DOS prompt."));
  }
  EXPECT_TRUE(closing);
  EXPECT_EQ(Row(3),
            Padded(1, "           Type  README   and press Enter to read the instruction file"));
  EXPECT_EQ(Row(5),
            Padded(1, "               Type  TEMPRIX  and press Enter to start the program"));
  EXPECT_EQ(Screen().CursorRow(), 8);
  EXPECT_EQ(fs::current_path(), Installed("C:\\APPS\\TEST"));
  // The expander is back under its stored name on the last disk, and NULL is gone from it.
  EXPECT_TRUE(fs::exists(Disk(2) / "12m.$$_"));
  EXPECT_FALSE(fs::exists(Disk(2) / "12m.COM"));
  EXPECT_FALSE(fs::exists(Disk(2) / "NULL"));
  EXPECT_TRUE(script_.Done());
}

TEST_F(InstallerTest, UpdateInPlaceCreatesNothingAndKeepsTheConfiguration) {
  MakeDisks(1);
  fs::create_directories(C() / "TEMPRIX");
  WriteFile(C() / "TEMPRIX" / "TEMPRIX.EXE", "old program");
  // These settings differ from the package's own, so an overwritten configuration would show.
  WriteFile(C() / "TEMPRIX" / "TEMPRIX.CFG", "MY\\TESTS\\\r\n2\r\n");
  // With one disk there is no request for another, so a single key is enough for the closing
  // screen.
  script_.Key("x").Enter().Key(" ");
  EXPECT_EQ(Run(), 0);

  EXPECT_EQ(ReadWholeFile(Installed("C:\\TEMPRIX\\TEMPRIX.EXE")),
            ReadWholeFile(Package() / "temprix"));
  EXPECT_EQ(ReadWholeFile(Installed("C:\\TEMPRIX\\TEMPRIX.CFG")), "MY\\TESTS\\\r\n2\r\n");
  EXPECT_FALSE(fs::exists(C() / "TEMPRIX" / "DATA"));  // an update creates nothing
  for (const std::string& line : console_.StatusLines()) {
    EXPECT_EQ(line.find("Creating"), std::string::npos) << line;
    EXPECT_EQ(line.find(".CFG"), std::string::npos) << line;
  }
  EXPECT_EQ(fs::current_path(), C() / "TEMPRIX");
}

TEST_F(InstallerTest, DriveLetterOnlyInstallsToTheDriveRoot) {
  MakeDisks(1);
  // The bare drive letter becomes the root B:\, which the fixture has already made, so no message
  // about creating a folder may appear.
  script_.Key("x").Type("b:").Enter().Key(" ");
  EXPECT_EQ(Run(), 0);
  ExpectInstalledPackage("B:\\");
  EXPECT_EQ(fs::current_path(), tmp_.Path() / "b");
  for (const std::string& line : console_.StatusLines()) {
    EXPECT_EQ(line.find("Creating"), std::string::npos) << line;
  }
}

TEST_F(InstallerTest, MissingDriveEndsWithAFailureInsteadOfTheClosingScreens) {
  MakeDisks(1);
  // The path is well formed and passes the prompt; the missing drive only shows once the
  // installation is under way. The last key answers the failure message.
  script_.Key("x").Type("q:\\temprix").Enter().Key(" ");
  EXPECT_EQ(Run(), 1);
  auto lines = console_.StatusLines();
  EXPECT_EQ(lines.back(), "Installation Has FAILED!  Press Any Key To Exit.");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Installation Is Complete!"), 0);
  EXPECT_EQ(console_.bells.back(), "Installation Has FAILED!  Press Any Key To Exit.");
  EXPECT_EQ(Row(3), Padded(1, "           TEMPRIX could not be installed in Q:\\TEMPRIX\\"));
  // After a failure the user is left on the disk, not in the target folder as after a successful
  // run.
  EXPECT_EQ(fs::current_path(), Disk(1));
}

TEST_F(InstallerTest, FirstDiskWithoutItsMarkerLeavesThePackedFilesAndSaysSo) {
  MakeDisks(2, /*markFirst=*/false);
  script_.Key("x").Enter().Key(" ");
  EXPECT_EQ(Run(), 1);
  auto lines = console_.StatusLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Please Enter The Next Disk and Press Any Key!"),
            0);
  EXPECT_EQ(lines.back(), "Installation Has FAILED!  Press Any Key To Exit.");
  // The programs were copied but, with no expander on this disk, are still packed.
  EXPECT_TRUE(LooksPacked(ReadWholeFile(Installed("C:\\TEMPRIX\\TEMPRIX.EXE"))));
  // The folders made before the failure are left in place.
  EXPECT_TRUE(fs::is_directory(C() / "TEMPRIX" / "DATA"));
}

}  // namespace
}  // namespace temprix
