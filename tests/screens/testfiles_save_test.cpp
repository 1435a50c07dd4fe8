// The save dialogue and the unsaved-test question on the headless machine: names, the
// existence check through the interpreter's DIR, the overwrite question, the notice when
// the check cannot run, and failed writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "core/files/name_check.h"
#include "core/files/test_file.h"
#include "platform/dos_files.h"
#include "program/dispatcher.h"
#include "program/listing_claim.h"
#include "program/program.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"
#include "tests/support/writes_refused.h"
#include "ui/mouse.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::FixtureDir;
using testing::ScriptEnded;
using testing::TestMachine;

// Clicks wait this long, so that they reach the question and not the screen before it
// (the program takes in pending mouse reports before it acts on a typed-ahead key).
constexpr Millis kQuestionUp{5000};

std::string Fixture(const std::string& name) {
  return ReadWholeFile(FixtureDir() / "testfiles" / name);
}

// A program running on the machine with the default configuration and an unsaved test
// in memory: the one GROUP17.TST holds.
struct Session {
  TestMachine m;
  Program p{m.host};
  Session() {
    p.config = DefaultConfiguration();
    p.scope = ErrorScope::General;
    ReadTestItems(Fixture("GROUP17.TST"), p.test);
    p.testUnsaved = 1;
    DetectMouse(p);
  }
  // Runs screens until the program ends (true) or waits beyond the script (false).
  bool Run(Next first) {
    try {
      RunScreens(p, first);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  bool Save() { return Run({Screen::SaveTestFile}); }
  fs::path Data(const std::string& name) const { return m.dir.Path() / "DATA" / name; }
  bool Exists(const std::string& name) const { return fs::exists(m.dir.Path() / name); }
  std::string DataFile(const std::string& name) const { return m.ReadFile("DATA/" + name); }
  // How often the attention cue sounded (its middle tone is its own).
  size_t Cues() const {
    size_t n = 0;
    for (const auto& t : m.sound.played) n += t.tone == Tone{50, 0.8};
    return n;
  }
};

TEST(SaveDialogue, ShowsTheNameBoxWithTheCurrentName) {
  Session s;
  s.p.fileBaseName = "SMITH";
  s.m.console.Type("abc");
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.m.Row(7, 31, 49), "FILE SAVING ROUTINE");
  EXPECT_EQ(s.m.Picture(9, 17, 17, 63),
            "┌────────────────────────────────────────────┐ \n"
            "│ Enter A File Name ( 8 Or Less Characters ) │█\n"
            "│    Press  [Enter]  To Use Current Name     │█\n"
            "│    Type  (EXIT) To Return To Main Menu     │█\n"
            "│                                            │█\n"
            "│                                            │█\n"
            "│ Enter File Name [SMITH]: ? abc             │█\n"
            "└────────────────────────────────────────────┘█\n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n");
  // The texts stand on the highlight colour, the title on the back colour.
  EXPECT_EQ(s.m.host.Screen().At(10, 19).bg, 3);
  EXPECT_EQ(s.m.host.Screen().At(15, 19).bg, 3);
  // The listing was made before the name was asked for; nothing is written yet.
  EXPECT_TRUE(s.Exists(kListingFile));
  EXPECT_FALSE(fs::exists(s.Data("SMITH.TST")));
}

TEST(SaveDialogue, TypingStopsAtTheBoxsEdge) {
  Session s;
  s.p.fileBaseName = "SMITH";
  s.m.console.Type(std::string(120, 'x'));
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.m.Row(15, 17, 80),
            "│ Enter File Name [SMITH]: ? " + std::string(16, 'x') + "│█" + std::string(17, ' '));
}

TEST(SaveDialogue, ANewNameIsWrittenWithoutAQuestion) {
  Session s;
  s.m.console.Type("smith").Enter();
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.p.shell.lastWaitMap, 1);  // back at the main menu
  EXPECT_EQ(s.DataFile("SMITH.TST"), Fixture("GROUP17.TST"));
  EXPECT_EQ(s.p.fileBaseName, "SMITH");
  EXPECT_EQ(s.p.testFilePath, "DATA\\SMITH.TST");
  EXPECT_EQ(s.p.testUnsaved, 0);
  EXPECT_EQ(s.Cues(), 0u);  // no question was asked
  EXPECT_FALSE(s.Exists(kListingFile));
  EXPECT_EQ(s.m.Row(2, 18, 54), "         PERSONALITY TEMPRIX         ");
}

TEST(SaveDialogue, TheTypedNameBecomesTheBaseName) {
  struct Case {
    const char* typed;
    const char* current;
    const char* baseName;
  } cases[] = {
      {"smith", "", "SMITH"},
      {"MY TEST.TST", "", "MYTESTTS"},  // blank and full stop removed, then cut to 8
      {"  jones  ", "", "JONES"},
      {" . . ", "OLD", "OLD"},  // nothing left: the current name stays
      {"abcdefghijk", "", "ABCDEFGH"},
      {"\"ann\"", "", "ANN"},
  };
  for (const Case& c : cases) {
    Session s;
    s.p.fileBaseName = c.current;
    s.m.console.Type(c.typed).Enter();
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.p.fileBaseName, c.baseName) << c.typed;
    EXPECT_EQ(s.DataFile(std::string(c.baseName) + ".TST"), Fixture("GROUP17.TST")) << c.typed;
  }
}

TEST(SaveDialogue, ExitInAnyCaseWritesNothing) {
  for (const char* typed : {"EXIT", "exit", "eXiT", "  Exit "}) {
    Session s;
    s.p.fileBaseName = "SMITH";
    s.m.console.Type(typed).Enter();
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.p.shell.lastWaitMap, 1) << typed;
    EXPECT_FALSE(fs::exists(s.Data("SMITH.TST"))) << typed;
    EXPECT_FALSE(fs::exists(s.Data("EXIT.TST"))) << typed;
    EXPECT_EQ(s.p.testUnsaved, 1);
    EXPECT_EQ(s.p.fileBaseName, "SMITH");
  }
}

TEST(SaveDialogue, AnExistingNameAsksBeforeOverwriting) {
  Session s;
  s.m.WriteFile("DATA/SMITH.TST", Fixture("UNBEGUN.TST"));
  s.p.fileBaseName = "SMITH";
  s.m.console.Enter();  // Enter alone: the current name
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.p.shell.lastWaitMap, 5);
  EXPECT_EQ(s.Cues(), 1u);
  EXPECT_EQ(s.m.Picture(11, 14, 19, 66),
            "┌──────────────────────────────────────────────────┐ \n"
            "│                                                  │█\n"
            "│                                                  │█\n"
            "│      THAT FILE NAME EXISTS --- OVERWRITE ?       │█\n"
            "│                                                  │█\n"
            "│                 (Y)es -or- (N)o                  │█\n"
            "│                                                  │█\n"
            "└──────────────────────────────────────────────────┘█\n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n");
  // Another key changes nothing on screen and asks nothing more.
  Session other;
  other.m.WriteFile("DATA/SMITH.TST", Fixture("UNBEGUN.TST"));
  other.p.fileBaseName = "SMITH";
  other.m.console.Enter().Key("X").Key("\r").Key("7");
  EXPECT_FALSE(other.Save());
  EXPECT_EQ(other.p.shell.lastWaitMap, 5);
  EXPECT_EQ(other.Cues(), 1u);
  EXPECT_EQ(other.m.Picture(5, 1, 22, 80), s.m.Picture(5, 1, 22, 80));
  EXPECT_EQ(other.DataFile("SMITH.TST"), Fixture("UNBEGUN.TST"));
}

// The overwrite question's answers, each from a fresh dialogue.
TEST(SaveDialogue, OverwriteAnswers) {
  struct Case {
    std::function<void(testing::ScriptedConsole&)> answer;
    bool written;
  } cases[] = {
      {[](auto& c) { c.Key("y"); }, true},
      {[](auto& c) { c.Key("X").Key("Q").Key("Y"); }, true},
      {[](auto& c) { c.After(kQuestionUp).Click(16, 33); }, true},
      {[](auto& c) { c.Key("n"); }, false},
      {[](auto& c) { c.After(kQuestionUp).Click(16, 45); }, false},
  };
  for (const Case& c : cases) {
    Session s;
    s.m.WriteFile("DATA/SMITH.TST", Fixture("UNBEGUN.TST"));
    s.m.console.Type("Smith").Enter();
    c.answer(s.m.console);
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.p.shell.lastWaitMap, 1);
    EXPECT_EQ(s.DataFile("SMITH.TST"), Fixture(c.written ? "GROUP17.TST" : "UNBEGUN.TST"));
    EXPECT_EQ(s.p.testUnsaved, c.written ? 0 : 1);
    EXPECT_FALSE(s.Exists(kListingFile));  // removed after either answer
    EXPECT_EQ(s.Cues(), 1u);               // other keys do not ask again
  }
}

// Another taker saves under the same name after this one's check: the overwrite question
// comes as if the check had found it, and on N the other's file stays and no temporary file
// is left.
TEST(SaveDialogue, ANameTakenAfterTheCheckIsAskedAboutBeforeTheWrite) {
  for (bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    Session s;
    s.m.console.onPresent = [&s](const TextScreen& screen, Millis) {
      if (screen.RowText(7, 31, 49) == "FILE SAVING ROUTINE" && !s.Exists("DATA/SAME.TST")) {
        s.m.WriteFile("DATA/SAME.TST", Fixture("UNBEGUN.TST"));
      }
    };
    s.m.console.Type("same").Enter().Key(yes ? "y" : "n");
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(s.Cues(), 1u);
    EXPECT_EQ(s.p.shell.lastWaitMap, 1);
    EXPECT_EQ(s.DataFile("SAME.TST"), Fixture(yes ? "GROUP17.TST" : "UNBEGUN.TST"));
    EXPECT_EQ(s.p.testUnsaved, yes ? 0 : 1);
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(s.m.dir.Path() / "DATA")) {
      left.insert(e.path().filename().string());
    }
    EXPECT_EQ(left, std::set<std::string>{"SAME.TST"});
    EXPECT_FALSE(s.Exists(kListingFile));
  }
}

TEST(SaveDialogue, WithoutTheNameCheckBothNoticeLinesShowAndNothingIsAsked) {
  Session s;
  // The listing's output file cannot be written, so the interpreter cannot run DIR; a
  // DEL of the listing would remove this link.
  fs::create_symlink("/dev/full", s.m.dir.Path() / kListingFile);
  s.m.WriteFile("DATA/SMITH.TST", Fixture("UNBEGUN.TST"));
  s.m.console.Type("smith");
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.m.Row(21, 18, 57), "   File Name Checking Is NOT Available !");
  EXPECT_EQ(s.m.Row(22, 18, 61), "File With The Same Name WILL Be Overwritten!");
  EXPECT_EQ(s.m.Row(7, 31, 49), "FILE SAVING ROUTINE");
  // The save goes on: an existing file is overwritten without a question.
  Session second;
  fs::create_symlink("/dev/full", second.m.dir.Path() / kListingFile);
  second.m.WriteFile("DATA/SMITH.TST", Fixture("UNBEGUN.TST"));
  second.m.console.Type("smith").Enter();
  EXPECT_FALSE(second.Save());
  EXPECT_EQ(second.p.shell.lastWaitMap, 1);
  EXPECT_EQ(second.Cues(), 0u);
  EXPECT_EQ(second.DataFile("SMITH.TST"), Fixture("GROUP17.TST"));
  EXPECT_EQ(second.p.testUnsaved, 0);
  EXPECT_TRUE(fs::is_symlink(second.m.dir.Path() / kListingFile));  // no DEL was run
}

// Another TEMPRIX in the same program directory sits at its overwrite question, holding
// TEMPRIX.DIR: this one lists into a name of its own, checks against its own listing, and
// leaves the other's listing as it was. Once the other is done, the first name is ours again.
TEST(SaveDialogue, TwoTemprixSavingAtOnceEachKeepTheirOwnListing) {
  Session s;
  const std::string othersListing =
      "Volume in drive C\nDirectory of C:\\DATA\n\nSMITH    TST\n1 file\n";
  std::optional<ListingClaim> other(std::in_place, s.m.files);
  ASSERT_EQ(other->Name(), kListingFile);
  s.m.WriteFile(kListingFile, othersListing);
  s.m.WriteFile("DATA/JONES.TST", Fixture("UNBEGUN.TST"));
  s.m.console.Type("jones").Enter().Type("y");
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.Cues(), 1u);  // JONES was found in its own listing and the question asked
  EXPECT_EQ(s.DataFile("JONES.TST"), Fixture("GROUP17.TST"));
  EXPECT_EQ(s.m.ReadFile(kListingFile), othersListing);
  EXPECT_FALSE(s.Exists("TEMPRIX2.DIR"));

  // While TEMPRIX.DIR and TEMPRIX2.DIR are held the third name is given; when the first is
  // let go it is given again, a listing left behind included.
  {
    ListingClaim second(s.m.files);
    ListingClaim third(s.m.files);
    EXPECT_EQ(second.Name(), "TEMPRIX2.DIR");
    EXPECT_EQ(third.Name(), "TEMPRIX3.DIR");
  }
  other.reset();
  EXPECT_EQ(ListingClaim(s.m.files).Name(), kListingFile);
}

// Watches row 2 for the general error message while the script runs.
struct ErrorWatch {
  bool shown = false;
  explicit ErrorWatch(TestMachine& m) {
    m.console.onPresent = [this](const TextScreen& screen, Millis) {
      if (screen.RowText(2, 26, 45) == "FILE LOCATION ERROR ") shown = true;
    };
  }
};

TEST(SaveDialogue, AFailedWriteLeavesTheOldFileAndTheUnsavedFlag) {
  struct Case {
    const char* what;
    std::function<void(Session&)> spoil;
    bool diskFull = false;
  } cases[] = {
      {"no DATA folder", [](Session& s) { fs::remove_all(s.m.dir.Path() / "DATA"); }},
      {"the disk takes no new file", [](Session&) {}, true},
      {"write-protected file",
       [](Session& s) { fs::permissions(s.Data("SMITH.TST"), fs::perms::owner_read); }},
  };
  for (const Case& c : cases) {
    Session s;
    s.m.WriteFile("DATA/SMITH.TST", Fixture("UNBEGUN.TST"));
    c.spoil(s);
    ErrorWatch watch(s.m);
    s.m.console.Type("SMITH").Enter().Key("Y");
    {
      std::optional<WritesRefused> full;
      if (c.diskFull) full.emplace();
      EXPECT_FALSE(s.Save());
    }
    EXPECT_TRUE(watch.shown) << c.what;
    EXPECT_EQ(s.p.shell.lastWaitMap, 1) << c.what;
    EXPECT_EQ(s.p.testUnsaved, 1) << c.what;
    if (fs::exists(s.Data("SMITH.TST"))) {
      EXPECT_EQ(s.DataFile("SMITH.TST"), Fixture("UNBEGUN.TST")) << c.what;
    }
  }
}

// Every file below a folder, as paths relative to it.
std::set<std::string> FilesBelow(const fs::path& root) {
  std::set<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    out.insert(fs::relative(e.path(), root).string());
  }
  return out;
}

TEST(SaveDialogue, ShellMetacharactersInTheNameReachNothing) {
  struct Case {
    const char* typed;
    const char* written;  // the one new file in DATA, or nothing when the name is refused
  } cases[] = {
      {"$(touch x)", "$(TOUCHX.TST"},
      {"`reboot`", "`REBOOT`.TST"},
      {"a&b", "A&B.TST"},
      {"a;rm -rf", nullptr},
      {"x|y", nullptr},
      {"a>b", nullptr},
      {"a<b", nullptr},
      {"..\\..\\evil", nullptr},
      {"/tmp/x", nullptr},
      {"c:x", nullptr},
      {"*", nullptr},
      {"?", nullptr},
  };
  for (const Case& c : cases) {
    Session s;
    std::set<std::string> before = FilesBelow(s.m.dir.Path());
    ErrorWatch watch(s.m);
    s.m.console.Type(c.typed).Enter();
    EXPECT_FALSE(s.Save());
    std::set<std::string> added;
    for (const std::string& f : FilesBelow(s.m.dir.Path())) {
      if (!before.count(f) && f != kListingFile) added.insert(f);
    }
    if (c.written) {
      EXPECT_EQ(added, std::set<std::string>{"DATA/" + std::string(c.written)}) << c.typed;
      EXPECT_EQ(s.p.testUnsaved, 0) << c.typed;
    } else {
      EXPECT_TRUE(added.empty()) << c.typed;
      EXPECT_TRUE(watch.shown) << c.typed;
      EXPECT_EQ(s.p.testUnsaved, 1) << c.typed;
    }
  }
  // With the current directory as the data folder a rooted name still goes nowhere.
  Session s;
  s.p.config.dataPath = "";
  ASSERT_FALSE(fs::exists("/tmp/X.TST"));
  s.m.console.Type("\\tmp\\x").Enter();
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(fs::exists("/tmp/X.TST"));
  EXPECT_EQ(s.p.testUnsaved, 1);
}

TEST(SaveDialogue, AnEmptyNameIsRefused) {
  Session s;
  ErrorWatch watch(s.m);
  s.m.console.Enter();
  EXPECT_FALSE(s.Save());
  EXPECT_TRUE(watch.shown);
  EXPECT_FALSE(fs::exists(s.Data(".TST")));
  EXPECT_EQ(s.p.testUnsaved, 1);
}

TEST(SaveDialogue, TheListingFindsFilesWhateverTheirCase) {
  TestMachine m;
  m.WriteFile("DATA/smith.tst", "x");
  m.WriteFile("DATA/ABCDEFGH.TST", "x");
  m.WriteFile("DATA/JONES.TXT", "x");
  m.WriteFile("DATA/LONGERNAME.TST", "x");  // no DOS name: not listed
  ASSERT_EQ(m.commands.Run("DIR DATA\\*.TST > TEMPRIX.DIR"), 0);
  for (const char* name : {"SMITH", "ABCDEFGH"})
    EXPECT_TRUE(CheckNameExists(m.files, kListingFile, name)) << name;
  for (const char* name : {"SMIT", "JONES", "LONGERNA", "ABCDEFG"}) {
    EXPECT_FALSE(CheckNameExists(m.files, kListingFile, name)) << name;
  }
  fs::remove_all(m.dir.Path() / "DATA");
  ASSERT_NO_THROW(m.commands.Run("DIR DATA\\*.TST > TEMPRIX.DIR"));
  EXPECT_FALSE(CheckNameExists(m.files, kListingFile, "SMITH"));
}

// The unsaved-test question, from the three actions that would lose the test.
struct Action {
  const char* name;
  const char* menuKey;
  // What the action does when the user declines to save.
  std::function<void(Session&, bool ended)> declined;
};

const Action kActions[] = {
    {"New test", "N",
     [](Session& s, bool ended) {
       EXPECT_FALSE(ended);
       EXPECT_EQ(s.p.test.currentGroup, 0);  // the new test was started
       EXPECT_EQ(s.p.shell.lastWaitMap, 1);
     }},
    {"Exit", "E", [](Session&, bool ended) { EXPECT_TRUE(ended); }},
    {"Get File", "G",
     [](Session& s, bool ended) {
       EXPECT_FALSE(ended);
       EXPECT_EQ(s.m.Row(7, 30, 49), "FILE LOADING ROUTINE");
     }},
};

TEST(AskToSaveFirst, QuestionAndRedrawOnOtherKeys) {
  Session s;
  s.m.console.Key("N");
  s.m.console.Key("Q");
  EXPECT_FALSE(s.Run({Screen::MainMenu}));
  EXPECT_EQ(s.p.shell.lastWaitMap, 4);
  EXPECT_EQ(s.Cues(), 2u);  // asked, then asked again after Q
  EXPECT_EQ(s.m.Picture(11, 15, 16, 66),
            "┌─────────────────────────────────────────────────┐ \n"
            "│ YOU HAVE NOT SAVED YOUR TEST FILE - DO SO NOW?  │█\n"
            "│                                                 │█\n"
            "│                  (Y)es - (N)o                   │█\n"
            "└─────────────────────────────────────────────────┘█\n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n");
  EXPECT_EQ(s.m.host.Screen().At(12, 17).bg, 3);
}

TEST(AskToSaveFirst, YesGoesToTheSaveDialogueInsteadOfTheAction) {
  for (const Action& a : kActions) {
    for (bool byMouse : {false, true}) {
      Session s;
      s.m.console.Key(a.menuKey).Key("X");
      if (byMouse) {
        s.m.console.After(kQuestionUp).Click(14, 36);
      } else {
        s.m.console.Key("y");
      }
      EXPECT_FALSE(s.Run({Screen::MainMenu})) << a.name;
      EXPECT_EQ(s.m.Row(7, 31, 49), "FILE SAVING ROUTINE") << a.name;
      EXPECT_EQ(s.p.testUnsaved, 1) << a.name;
      EXPECT_EQ(s.p.test.currentGroup, 17) << a.name;  // nothing was reset or loaded
    }
  }
}

TEST(AskToSaveFirst, NoGivesUpTheTestAndDoesTheAction) {
  for (const Action& a : kActions) {
    for (bool byMouse : {false, true}) {
      Session s;
      s.m.console.Key(a.menuKey);
      if (byMouse) {
        s.m.console.After(kQuestionUp).Click(14, 43);
      } else {
        s.m.console.Key("n");
      }
      bool ended = s.Run({Screen::MainMenu});
      EXPECT_EQ(s.p.testUnsaved, 0) << a.name;
      a.declined(s, ended);
    }
  }
}

}  // namespace
}  // namespace temprix
