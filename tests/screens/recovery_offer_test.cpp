// A test in progress survives an instance that ends without Exit: the offer at the next
// start, Y and N by key and by click, and the files that are not offered (damaged, without
// unsaved changes, held by an instance that still runs). An instance that ends without Exit
// is a Program that goes away while it waits for a key.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "core/files/recovery_file.h"
#include "core/files/test_file.h"
#include "platform/dos_files.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "program/recovery.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::ScriptEnded;
using testing::TestMachine;

// Clicks made while the title is up are lost when the mouse driver is reset after it.
constexpr Millis kPastTitle{2500};

class Instances {
 public:
  // Starts a program that runs the script queued so far; it stays alive, waiting for a key,
  // until Crash or the end of the test. True when it ended by itself.
  bool Start(Next first = {Screen::StartUp}, std::string tail = {}) {
    // Something for the title's pause to wait out, when no key is queued for it.
    if (m.console.Done()) m.console.After(kPastTitle);
    running_.push_back(std::make_unique<Program>(m.host, std::move(tail)));
    Newest().recovery.inBackground = inBackground;
    return Resume(first);
  }
  // The newest program goes on from `next` with the script queued since.
  bool Resume(Next next) {
    try {
      RunScreens(Newest(), next);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  Program& Newest() { return *running_.back(); }
  // The newest program is gone at once, as after a kill: no Exit, no save.
  TestRecord Crash() {
    TestRecord last = Newest().test;
    running_.pop_back();
    return last;
  }

  // A test taken to group 4: group 1 marked, 2 skipped, 3 with two marks, 4 with one.
  void TakeTestToGroup4() {
    m.console.Key("B").Type("Pat Doe").Enter();
    m.console.Type("1C").Type("S").Type("23C").Type("4");
  }

  bool Exists(const std::string& name) const { return fs::exists(Data(name)); }
  fs::path Data(const std::string& name) const { return m.dir.Path() / "DATA" / name; }
  std::string DataFile(const std::string& name) const { return m.ReadFile("DATA/" + name); }
  int AttentionCues() const {
    int n = 0;
    for (const auto& played : m.sound.played) n += played.tone.hz == 50 ? 1 : 0;
    return n;
  }

  TestMachine m;
  // Writes on the writer's thread, as a run on a terminal does.
  bool inBackground = false;

 private:
  std::vector<std::unique_ptr<Program>> running_;
};

const char* kOfferGroup4 =
    "┌─────────────────────────────────────────────────┐ \n"
    "│   AN UNSAVED TEST WAS LEFT WHEN TEMPRIX ENDED   │█\n"
    "│                                                 │█\n"
    "│    Name: Pat Doe                                │█\n"
    "│    Group 4 Of 40                                │█\n"
    "│    Last Change: 06-15-2026 09:00                │█\n"
    "│                                                 │█\n"
    "│         Restore This Test? (Y)es - (N)o         │█\n"
    "└─────────────────────────────────────────────────┘█\n"
    "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n";

TEST(RecoveryOffer, YesTakesTheTestUpAtTheSameGroupAndItsSaveIsTheSameFile) {
  Instances run;
  run.TakeTestToGroup4();
  EXPECT_FALSE(run.Start());
  EXPECT_TRUE(run.Exists("TEMPRIX.RCV"));
  const TestRecord left = run.Crash();

  const int cuesBefore = run.AttentionCues();
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.m.Picture(8, 15, 17, 66), kOfferGroup4);
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 14);
  EXPECT_EQ(run.AttentionCues(), cuesBefore + 1);

  run.m.console.Key("y");
  EXPECT_FALSE(run.Resume({Screen::RecoveryOffer}));
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 1);  // the main menu
  EXPECT_EQ(run.m.Row(3, 1, 32), "║   4  of 40   ║   Name: Pat Doe");
  EXPECT_EQ(run.Newest().testUnsaved, 1);

  // Continued, the same group with the same mark; the word file stands at it.
  run.m.console.Key("B");
  EXPECT_FALSE(run.Resume({Screen::MainMenu}));
  EXPECT_EQ(run.m.Row(12, 30, 37), " 4 **** ");
  EXPECT_EQ(run.m.Row(10, 30, 37), " 3      ");
  // Saved under a new name, it is the file a save before the crash would have written.
  run.m.console.Key("M").Key("S").Type("AFTER").Enter();
  EXPECT_FALSE(run.Resume({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(run.DataFile("AFTER.TST"), FormatTestFile(left));
}

// Wherever the taker was when the instance ended, continuing shows the group they were on:
// the word-group screen, its help, definitions and instructions, the main menu.
// Keys typed ahead (a paste, a fast sender) change the test again at once: the recovery
// point is kept once they are taken, not written and flushed for each of them.
TEST(RecoveryPoints, ABurstOfKeysIsWrittenOnceTheyAreTaken) {
  Instances run;
  std::set<std::string> seenOnGroup1;
  run.m.console.onPresent = [&](const TextScreen& screen, Millis) {
    if (screen.RowText(3, 2, 15) != "   1  of 40   " || !run.Exists("TEMPRIX.RCV")) return;
    seenOnGroup1.insert(run.DataFile("TEMPRIX.RCV"));
  };
  run.m.console.Key("B").Type("Pat Doe").Enter().After(Millis(100)).TypeAtOnce("1212");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().test.selected[1][1], 0);
  EXPECT_EQ(seenOnGroup1.size(), 1u) << "only the test as it stands before and after the keys";
}

TEST(RecoveryOffer, ContinuingShowsTheGroupTheTakerWasOn) {
  for (const char* away : {"", "H", "D", "I", "M"}) {
    Instances run;
    run.TakeTestToGroup4();
    run.m.console.Type(away);
    EXPECT_FALSE(run.Start()) << away;
    run.Crash();
    run.m.console.Key("Y").Key("B");
    EXPECT_FALSE(run.Start()) << away;
    EXPECT_EQ(run.Newest().shell.lastWaitMap, 3) << away;
    EXPECT_EQ(run.m.Row(3, 1, 16), "║   4  of 40   ║") << away;
    EXPECT_EQ(run.m.Row(12, 30, 37), " 4 **** ") << away;
  }
}

TEST(RecoveryOffer, TheNextSaveOffersTheNameOfTheFileTheTestCameFrom) {
  Instances run;
  run.TakeTestToGroup4();
  run.m.console.Key("M").Key("S").Type("SMITH").Enter().Key("B").Type("1");
  EXPECT_FALSE(run.Start());
  const TestRecord left = run.Crash();

  // Enter keeps the offered name; its file exists, so the overwrite question follows.
  run.m.console.Key("Y").Key("S").Enter().Key("Y");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().fileBaseName, "SMITH");
  EXPECT_EQ(run.DataFile("SMITH.TST"), FormatTestFile(left));
}

TEST(RecoveryOffer, NoSetsTheFileAsideAndStartsAfresh) {
  Instances run;
  run.TakeTestToGroup4();
  EXPECT_FALSE(run.Start());
  run.Crash();
  const std::string left = run.DataFile("TEMPRIX.RCV");

  run.m.console.Key("n");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 1);
  EXPECT_EQ(run.m.Row(3, 1, 24), "║   0  of 40   ║   Name:");
  EXPECT_FALSE(run.Exists("TEMPRIX.RCV"));
  EXPECT_EQ(run.DataFile("TEMPRIX.OLD"), left);
  run.Crash();

  // Nothing is offered again; a second N later replaces the older backup.
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 1);
  run.m.console.Key("B").Type("Lee").Enter().Type("2");
  EXPECT_FALSE(run.Resume({Screen::MainMenu}));
  run.Crash();
  const std::string second = run.DataFile("TEMPRIX.RCV");
  run.m.console.Key("N");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.DataFile("TEMPRIX.OLD"), second);
}

TEST(RecoveryOffer, ClicksOnYesAndNoAnswerAndOthersDoNot) {
  struct Case {
    int row, col;
    int screenAfter;  // 14: still asking
    bool restored;
  };
  const Case cases[] = {
      {15, 44, 1, true},   {15, 48, 1, true},   {15, 52, 1, false},  {15, 55, 1, false},
      {15, 43, 14, false}, {15, 50, 14, false}, {12, 30, 14, false},
  };
  for (const Case& c : cases) {
    Instances run;
    run.TakeTestToGroup4();
    EXPECT_FALSE(run.Start());
    run.Crash();
    run.m.console.After(kPastTitle).Click(c.row, c.col);
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(run.Newest().shell.lastWaitMap, c.screenAfter) << c.row << "," << c.col;
    EXPECT_EQ(run.Newest().test.currentGroup, c.restored ? 4 : 0) << c.row << "," << c.col;
    EXPECT_EQ(run.Exists("TEMPRIX.OLD"), c.screenAfter == 1 && !c.restored);
  }
}

TEST(RecoveryOffer, OtherKeysAskAgainWithoutRedrawing) {
  Instances run;
  run.TakeTestToGroup4();
  EXPECT_FALSE(run.Start());
  run.Crash();
  run.m.console.Key("\r").Esc().Key("x");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 14);
  EXPECT_EQ(run.m.Picture(8, 15, 17, 66), kOfferGroup4);
  EXPECT_TRUE(run.Exists("TEMPRIX.RCV"));
}

// Quick entry moves through the groups without the word file; its typed date comes back too.
TEST(RecoveryOffer, AQuickEntryTestComesBackWithItsTypedDate) {
  Instances run;
  run.m.console.Key("B").Type("Pat").Enter().Type("01-02-1991").Enter();
  run.m.console.Type("1C").Type("24C").Type("S").Type("3");
  EXPECT_FALSE(run.Start({Screen::StartUp}, "QE"));
  const TestRecord left = run.Crash();
  ASSERT_EQ(left.currentGroup, 4);
  ASSERT_EQ(left.testDate, "01-02-1991");

  run.m.console.Key("Y").Key("S").Type("PAPER").Enter();
  EXPECT_FALSE(run.Start({Screen::StartUp}, "QE"));
  EXPECT_EQ(run.DataFile("PAPER.TST"), FormatTestFile(left));
  // Continued, quick entry goes on at the same group with its mark.
  run.m.console.Key("B");
  EXPECT_FALSE(run.Resume({Screen::MainMenu}));
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 11);
  EXPECT_EQ(run.m.Row(3, 1, 16), "║   4  of 40   ║");
  EXPECT_EQ(run.Newest().test.selected[4][3], 1);
}

TEST(RecoveryOffer, AScoredTestIsOfferedAsCompleteAndScoredAgain) {
  Instances run;
  run.m.console.Key("B").Type("Pat").Enter();
  for (int g = 1; g <= 40; ++g) run.m.console.Key(std::to_string(g % 4 + 1)).Key("C");
  EXPECT_FALSE(run.Start());  // waits on the results screen
  const TestRecord left = run.Crash();
  ASSERT_EQ(left.testComplete, 1);

  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.m.Row(12, 20, 30), "Complete   ");
  run.m.console.Key("Y");
  EXPECT_FALSE(run.Resume({Screen::RecoveryOffer}));
  EXPECT_EQ(run.m.Row(3, 1, 16), "║   Complete   ║");
  const ScoreSummary restored = run.Newest().scores;
  ScoreSummary expected;
  ComputeScores(left, expected);
  EXPECT_EQ(restored.tally, expected.tally);
  EXPECT_EQ(restored.rankOrder, expected.rankOrder);
}

// The pass over the skipped groups goes on where it was: after group 5 comes group 30.
TEST(RecoveryOffer, ARevisitPassGoesOnWhereItWas) {
  Instances run;
  run.m.console.Key("B").Type("Pat").Enter();
  for (int g = 1; g <= 40; ++g) {
    if (g == 5 || g == 30) {
      run.m.console.Key("S");
    } else {
      run.m.console.Key("1").Key("C");
    }
  }
  run.m.console.Key("Y");  // revisit the skipped groups: group 5 is shown
  EXPECT_FALSE(run.Start());
  ASSERT_EQ(run.Newest().test.currentGroup, 5);
  ASSERT_EQ(run.Newest().test.revisitActive, 1);
  run.Crash();

  run.m.console.Key("Y").Key("B").Key("2").Key("C");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().test.currentGroup, 30);
  EXPECT_EQ(run.Newest().test.selected[5][2], 1);
  EXPECT_EQ(run.Newest().test.selected[6][1], 1);
}

// Left at the revisit question, the taker comes back to group 40 and is asked again.
TEST(RecoveryOffer, LeftAtTheRevisitQuestionTheQuestionComesAgain) {
  Instances run;
  run.m.console.Key("B").Type("Pat").Enter().Key("S");
  for (int g = 2; g <= 40; ++g) run.m.console.Key("1").Key("C");
  EXPECT_FALSE(run.Start());
  ASSERT_EQ(run.Newest().shell.lastWaitMap, 8);
  run.Crash();

  run.m.console.Key("Y").Key("B");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().test.currentGroup, 40);
  EXPECT_EQ(run.m.Row(6, 30, 37), " 1 **** ");
  run.m.console.Key("C");
  EXPECT_FALSE(run.Resume({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 8);
}

TEST(RecoveryOffer, DamagedFilesAreSetAsideWithoutAQuestion) {
  Instances made;
  made.TakeTestToGroup4();
  EXPECT_FALSE(made.Start());
  made.Crash();
  const std::string whole = made.DataFile("TEMPRIX.RCV");

  std::string altered = whole;
  altered[altered.find("Pat Doe")] = 'R';
  std::string otherVersion = whole;
  otherVersion.replace(otherVersion.find("RECOVERY\",1"), 11, "RECOVERY\",2");
  const std::string cases[] = {
      "",
      "garbage",
      whole.substr(0, whole.size() / 2),
      whole.substr(0, whole.size() - 3),
      altered,
      otherVersion,
      whole + "x\r\n",
  };
  for (const std::string& bytes : cases) {
    Instances run;
    run.m.WriteFile("DATA/TEMPRIX.RCV", bytes);
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(run.Newest().shell.lastWaitMap, 1) << bytes.size();
    EXPECT_FALSE(run.Exists("TEMPRIX.RCV")) << bytes.size();
    EXPECT_EQ(run.DataFile("TEMPRIX.OLD"), bytes);
  }
}

// Not a file that can be read at all: set aside the same way, and recovery goes on.
TEST(RecoveryOffer, AnUnreadableFileIsSetAsideAndRecoveryGoesOn) {
  Instances run;
  fs::create_directory(run.Data("TEMPRIX.RCV"));
  run.TakeTestToGroup4();
  EXPECT_FALSE(run.Start());
  EXPECT_TRUE(fs::is_directory(run.Data("TEMPRIX.OLD")));
  EXPECT_TRUE(ParseRecoveryFile(run.DataFile("TEMPRIX.RCV")));
}

TEST(RecoveryOffer, AFileWithoutUnsavedChangesIsRemovedWithoutAQuestion) {
  Instances run;
  run.TakeTestToGroup4();
  run.m.console.Key("M").Key("S").Type("SAVED").Enter();
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().testUnsaved, 0);
  run.Crash();
  ASSERT_TRUE(run.Exists("TEMPRIX.RCV"));

  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 1);
  EXPECT_FALSE(run.Exists("TEMPRIX.RCV"));
  EXPECT_FALSE(run.Exists("TEMPRIX.OLD"));
}

TEST(RecoveryOffer, ATestOfAnInstanceThatStillRunsIsNotOffered) {
  Instances run;
  run.TakeTestToGroup4();
  EXPECT_FALSE(run.Start());  // the first instance waits on group 4
  const std::string first = run.DataFile("TEMPRIX.RCV");

  run.m.console.Key("B").Type("Lee").Enter().Type("3");
  EXPECT_FALSE(run.Start());  // a second instance beside it
  EXPECT_EQ(run.Newest().test.takerName, "Lee");
  EXPECT_EQ(run.DataFile("TEMPRIX.RCV"), first);  // never written by the second
  EXPECT_TRUE(run.Exists("TEMPRIX2.RCV"));
  const TestRecord second = run.Crash();

  // With the first still running, a third start offers the second's test, not the first's.
  run.m.console.Key("Y");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().test.takerName, "Lee");
  EXPECT_EQ(FormatTestFile(run.Newest().test), FormatTestFile(second));
}

TEST(RecoveryOffer, ExitRemovesTheFileWhateverTheAnswerToTheSaveQuestion) {
  for (const char* answer : {"N", "Y"}) {
    Instances run;
    run.TakeTestToGroup4();
    run.m.console.Key("M").Key("E").Key(answer);
    if (std::string(answer) == "Y") run.m.console.Type("KEPT").Enter().Key("E");
    EXPECT_TRUE(run.Start()) << answer;
    EXPECT_FALSE(run.Exists("TEMPRIX.RCV")) << answer;
    EXPECT_FALSE(run.Exists("TEMPRIX.LCK")) << answer;
  }
}

TEST(RecoveryOffer, TheDialoguesNeverTakeARecoveryFileForATestFile) {
  Instances run;
  run.TakeTestToGroup4();
  // Saved as TEMPRIX beside TEMPRIX.RCV: no overwrite question, since no test file has the name.
  run.m.console.Key("M").Key("S").Type("TEMPRIX").Enter();
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 1);
  EXPECT_EQ(run.DataFile("TEMPRIX.TST"), FormatTestFile(run.Newest().test));
  EXPECT_TRUE(ParseRecoveryFile(run.DataFile("TEMPRIX.RCV")));
  run.Crash();
  fs::remove(run.Data("TEMPRIX.TST"));

  // Loading the name TEMPRIX finds no test file: the error message, and no test in memory.
  bool errorShown = false;
  run.m.console.onPresent = [&](const TextScreen&, Millis) {
    errorShown = errorShown || run.m.Row(2, 26, 45) == "FILE LOCATION ERROR ";
  };
  run.m.console.Key("G").Type("TEMPRIX").Enter();
  EXPECT_FALSE(run.Start());
  EXPECT_TRUE(errorShown);
  EXPECT_EQ(run.Newest().test.currentGroup, 0);
}

TEST(RecoveryOffer, ADataFolderThatTakesNoFilesLeavesTheProgramAsItWas) {
  Instances run;
  fs::remove_all(run.m.dir.Path() / "DATA");
  run.m.WriteFile("DATA", "a file where the folder should be");
  run.TakeTestToGroup4();
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().test.currentGroup, 4);
  EXPECT_FALSE(run.Newest().recovery.slot);
  run.Crash();
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.Newest().shell.lastWaitMap, 1);
}

// Written in the background, the file holds the test as it stands once the writer is idle,
// and an instance gone without Exit leaves it for the offer.
TEST(RecoveryOffer, WrittenInTheBackgroundTheNewestTestIsOfferedAndRestored) {
  Instances run;
  run.inBackground = true;
  run.TakeTestToGroup4();
  EXPECT_FALSE(run.Start());
  WaitForRecoveryWrites(run.Newest());
  std::optional<RecoveryRecord> written = ParseRecoveryFile(run.DataFile("TEMPRIX.RCV"));
  ASSERT_TRUE(written);
  EXPECT_EQ(FormatTestFile(written->test), FormatTestFile(run.Newest().test));
  const TestRecord left = run.Crash();

  run.m.console.Key("y");
  EXPECT_FALSE(run.Start());
  EXPECT_EQ(run.m.Row(3, 1, 32), "║   4  of 40   ║   Name: Pat Doe");
  EXPECT_EQ(FormatTestFile(run.Newest().test), FormatTestFile(left));
}

// Exit stops the writer before it removes the file: a write still pending or under way
// never brings the file back.
TEST(RecoveryOffer, ExitWithWritesInTheBackgroundLeavesNoFile) {
  for (const char* answer : {"N", "Y"}) {
    Instances run;
    run.inBackground = true;
    run.TakeTestToGroup4();
    run.m.console.Key("M").Key("E").Key(answer);
    if (std::string(answer) == "Y") run.m.console.Type("KEPT").Enter().Key("E");
    EXPECT_TRUE(run.Start()) << answer;
    WaitForRecoveryWrites(run.Newest());
    EXPECT_FALSE(run.Exists("TEMPRIX.RCV")) << answer;
    EXPECT_FALSE(run.Exists("TEMPRIX.LCK")) << answer;
    for (const auto& e : fs::directory_iterator(run.Data(""))) {
      EXPECT_FALSE(e.path().filename().string().starts_with("TEMPRIX.RCV")) << e.path();
    }
  }
}

}  // namespace
}  // namespace temprix
