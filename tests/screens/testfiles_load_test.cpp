// The load dialogue on the headless machine: names, the three kinds of saved test and how
// the program is brought into line with each, and loads that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/files/test_file.h"
#include "core/scoring/score_summary.h"
#include "platform/dos_files.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "program/word_file_steps.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::FixtureDir;
using testing::ScriptEnded;
using testing::TestMachine;

std::string Fixture(const std::string& name) {
  return ReadWholeFile(FixtureDir() / "testfiles" / name);
}

TestRecord RecordOf(const std::string& fixture) {
  TestRecord r;
  ReadTestItems(Fixture(fixture), r);
  return r;
}

void ExpectSameRecord(const TestRecord& a, const TestRecord& b) {
  EXPECT_EQ(a.takerName, b.takerName);
  EXPECT_EQ(a.testDate, b.testDate);
  EXPECT_EQ(a.currentGroup, b.currentGroup);
  EXPECT_EQ(a.skippedCount, b.skippedCount);
  EXPECT_EQ(a.testComplete, b.testComplete);
  EXPECT_EQ(a.selected, b.selected);
  EXPECT_EQ(a.skippedGroups, b.skippedGroups);
  EXPECT_EQ(a.keepCurrentGroup, b.keepCurrentGroup);
  EXPECT_EQ(a.revisitActive, b.revisitActive);
}

// A program on the machine with the default configuration, the word file open, and the
// fixtures in its DATA folder.
struct Session {
  TestMachine m;
  Program p{m.host};
  bool errorShown = false;
  Session() {
    p.config = DefaultConfiguration();
    p.scope = ErrorScope::General;
    RewindWordFile(p);
    for (const char* f :
         {"GROUP17.TST", "GROUP1.TST", "UNBEGUN.TST", "COMPLETE.TST", "SHORT.TST"}) {
      m.WriteFile(std::string("DATA/") + f, Fixture(f));
    }
    m.console.onPresent = [this](const TextScreen& screen, Millis) {
      if (screen.RowText(2, 26, 45) == "FILE LOCATION ERROR ") errorShown = true;
    };
  }
  // Loads by typing `typed` and Enter; true when it came back to the main menu.
  bool Load(const std::string& typed) {
    m.console.Type(typed).Enter();
    try {
      RunScreens(p, {Screen::LoadTestFile});
    } catch (const ScriptEnded&) {
    }
    return p.shell.lastWaitMap == 1;
  }
};

TEST(LoadDialogue, ShowsTheNameBox) {
  Session s;
  s.p.fileBaseName = "SMITH";
  s.m.console.Type("x");
  try {
    RunScreens(s.p, {Screen::LoadTestFile});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(s.m.Row(7, 30, 49), "FILE LOADING ROUTINE");
  EXPECT_EQ(s.m.Picture(9, 17, 16, 62),
            "┌────────────────────────────────────────────┐\n"
            "│ Enter A File Name ( 8 Or Less Characters ) │\n"
            "│    Press  [Enter]  To Use Current Name     │\n"
            "│    Type  (EXIT) To Return To Main Menu     │\n"
            "│                                            │\n"
            "│                                            │\n"
            "│ Enter File Name [SMITH]: ? x               │\n"
            "└────────────────────────────────────────────┘\n");
  EXPECT_FALSE(fs::exists(s.m.dir.Path() / "TEMPRIX.DIR"));  // no listing for a load
  // The texts stand on the highlight colour; with colour off nothing changes colour.
  EXPECT_EQ(s.m.host.Screen().At(10, 19).bg, 3);
  EXPECT_EQ(s.m.host.Screen().At(15, 19).bg, 3);
  Session plain;
  plain.p.config.textColor = 100;
  plain.m.console.Type("x");
  try {
    RunScreens(plain.p, {Screen::LoadTestFile});
  } catch (const ScriptEnded&) {
  }
  const TextScreen& screen = plain.m.host.Screen();
  EXPECT_EQ(screen.At(10, 19).bg, screen.At(7, 30).bg);
  EXPECT_EQ(screen.At(15, 19).fg, screen.At(7, 30).fg);
}

TEST(LoadDialogue, AnUnfinishedTestContinuesAtItsGroup) {
  Session s;
  // Another test's revisit pass was under way: it does not carry over.
  s.p.test.revisitActive = 1;
  s.p.test.keepCurrentGroup = 1;
  ASSERT_TRUE(s.Load("group17"));
  TestRecord expected = RecordOf("GROUP17.TST");
  expected.currentGroup = 16;  // the word file was read up to the group before
  ExpectSameRecord(s.p.test, expected);
  EXPECT_EQ(s.p.group.groupField[1], "16");
  EXPECT_EQ(s.p.testUnsaved, 1);
  EXPECT_EQ(s.p.fileBaseName, "GROUP17");
  EXPECT_EQ(s.p.testFilePath, "DATA\\GROUP17.TST");
  EXPECT_EQ(s.m.Row(3, 20, 56), "Name: SMITH, JOHN                    ");
  EXPECT_EQ(s.m.Row(2, 18, 54), "         PERSONALITY TEMPRIX         ");
  // The word-group screen's next read is the saved group.
  ReadNextGroup(s.p);
  EXPECT_EQ(s.p.test.currentGroup, 17);
}

TEST(LoadDialogue, GroupOneReadsNothing) {
  Session s;
  ReadUpToGroup(s.p, 30);  // wherever the word file stood before
  ASSERT_TRUE(s.Load("GROUP1"));
  EXPECT_EQ(s.p.test.currentGroup, 1);
  EXPECT_EQ(s.p.testUnsaved, 1);
  ReadNextGroup(s.p);
  EXPECT_EQ(s.p.test.currentGroup, 1);
}

TEST(LoadDialogue, AnUnbegunTestStaysSaved) {
  Session s;
  s.p.test.takerName = "OLD";
  s.p.test.currentGroup = 12;
  ASSERT_TRUE(s.Load("unbegun"));
  ExpectSameRecord(s.p.test, RecordOf("UNBEGUN.TST"));
  EXPECT_EQ(s.p.testUnsaved, 0);
  // The panel no longer shows the old test.
  EXPECT_EQ(s.m.Row(3, 4, 15), " 0  of 40   ");
  EXPECT_EQ(s.m.Row(3, 20, 30), "Name:      ");
  EXPECT_EQ(s.m.Row(6, 28, 40), "  (B)egin Tes");
}

TEST(LoadDialogue, AFinishedTestIsScoredAgain) {
  Session s;
  s.p.scores = ScoreSummary{};
  s.p.scores.grandTotal = -1;
  ASSERT_TRUE(s.Load("COMPLETE"));
  ExpectSameRecord(s.p.test, RecordOf("COMPLETE.TST"));
  EXPECT_EQ(s.p.testUnsaved, 0);
  // Word 1 of every group and word 2 of groups 1 to 5: 45 marks.
  EXPECT_EQ(s.p.scores.grandTotal, 45);
  for (int t = 1; t <= kTemperaments; ++t) {
    EXPECT_EQ(s.p.scores.tally[t], TallyTemperament(s.p.test, t));
    EXPECT_EQ(s.p.scores.sortedTotals[s.p.scores.rank[t]], s.p.scores.tally[t].total);
  }
  EXPECT_EQ(s.m.Row(3, 4, 15), " Complete   ");
  // The results are offered at once.
  EXPECT_EQ(s.m.Row(8, 7, 13), "sco(R)e");
}

TEST(LoadDialogue, EnterAloneUsesTheCurrentName) {
  Session s;
  s.m.WriteFile("DATA/SMITH.TST", Fixture("COMPLETE.TST"));
  s.p.fileBaseName = "SMITH";
  ASSERT_TRUE(s.Load(""));
  EXPECT_EQ(s.p.test.takerName, "JONES");
  EXPECT_EQ(s.p.testFilePath, "DATA\\SMITH.TST");
  // A typed name is upper-cased and cut to eight characters.
  Session longer;
  ASSERT_TRUE(longer.Load("completexyz"));
  EXPECT_FALSE(longer.errorShown);
  EXPECT_EQ(longer.p.test.takerName, "JONES");
  EXPECT_EQ(longer.p.fileBaseName, "COMPLETE");
  EXPECT_EQ(longer.p.testFilePath, "DATA\\COMPLETE.TST");
}

TEST(LoadDialogue, ExitInAnyCaseReadsNothing) {
  for (const char* typed : {"EXIT", "exit", "ExIt"}) {
    Session s;
    s.m.WriteFile("DATA/EXIT.TST", Fixture("COMPLETE.TST"));
    s.p.fileBaseName = "SMITH";
    ASSERT_TRUE(s.Load(typed)) << typed;
    EXPECT_EQ(s.p.test.takerName, "") << typed;
    EXPECT_EQ(s.p.fileBaseName, "SMITH") << typed;
  }
}

TEST(LoadDialogue, AFailedLoadChangesNothing) {
  // PIPE, ZERO and HUGE are no test files: a FIFO (which would hold the open for ever), a
  // link to an endless device and a file far longer than any test file.
  for (const char* typed :
       {"missing", "short", "GROUP 17", "GROUP.17", "..\\DATA\\GROUP17", "pipe", "zero", "huge"}) {
    Session s;
    ASSERT_EQ(::mkfifo((s.m.dir.Path() / "DATA" / "PIPE.TST").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", s.m.dir.Path() / "DATA" / "ZERO.TST");
    s.m.WriteFile("DATA/HUGE.TST", "\"" + std::string(1000000, 'X') + Fixture("COMPLETE.TST"));
    ReadTestItems(Fixture("COMPLETE.TST"), s.p.test);
    s.p.test.takerName = "KEPT";
    s.p.test.keepCurrentGroup = 1;
    s.p.fileBaseName = "KEPT";
    s.p.testFilePath = "DATA\\KEPT.TST";
    s.p.testUnsaved = 0;
    ReadUpToGroup(s.p, 5);
    TestRecord before = s.p.test;
    ASSERT_TRUE(s.Load(typed)) << typed;
    EXPECT_TRUE(s.errorShown) << typed;
    ExpectSameRecord(s.p.test, before);
    EXPECT_EQ(s.p.fileBaseName, "KEPT") << typed;
    EXPECT_EQ(s.p.testFilePath, "DATA\\KEPT.TST") << typed;
    EXPECT_EQ(s.p.testUnsaved, 0) << typed;
    // The word file was not touched either.
    ReadNextGroup(s.p);
    EXPECT_EQ(s.p.test.currentGroup, 6) << typed;
  }
}

TEST(LoadDialogue, AnUnsavedTestIsOfferedForSavingFirst) {
  Session s;
  s.p.test.currentGroup = 3;
  s.p.testUnsaved = 1;
  s.m.console.Key("n");
  ASSERT_TRUE(s.Load("GROUP17"));
  EXPECT_EQ(s.p.test.takerName, "SMITH, JOHN");
  EXPECT_EQ(s.p.testUnsaved, 1);  // the loaded test is unfinished

  Session yes;
  yes.p.test.currentGroup = 3;
  yes.p.testUnsaved = 1;
  yes.m.console.Key("Y");
  yes.Load("GROUP17");  // typed into the save dialogue instead
  EXPECT_EQ(yes.p.test.currentGroup, 3);
  EXPECT_TRUE(fs::exists(yes.m.dir.Path() / "DATA" / "GROUP17.TST"));
  EXPECT_EQ(yes.p.testUnsaved, 1);  // the overwrite question waits
  EXPECT_EQ(yes.p.shell.lastWaitMap, 5);
}

// Saved in one run, loaded in the next: the same test comes back.
TEST(LoadDialogue, WhatWasSavedLoadsInANewRun) {
  Session first;
  ReadTestItems(Fixture("GROUP17.TST"), first.p.test);
  first.p.test.takerName = "ANN, B";
  first.p.testUnsaved = 1;
  first.m.console.Type("annb").Enter();
  try {
    RunScreens(first.p, {Screen::SaveTestFile});
  } catch (const ScriptEnded&) {
  }
  ASSERT_EQ(first.p.testUnsaved, 0);

  Session second;
  second.m.WriteFile("DATA/ANNB.TST", first.m.ReadFile("DATA/ANNB.TST"));
  ASSERT_TRUE(second.Load("annb"));
  TestRecord expected = first.p.test;
  expected.currentGroup = 16;
  ExpectSameRecord(second.p.test, expected);
  EXPECT_EQ(second.p.testUnsaved, 1);
}

}  // namespace
}  // namespace temprix
