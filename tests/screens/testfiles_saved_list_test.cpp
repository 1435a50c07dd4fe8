// The list of saved tests below the name box of the load and save screens on the headless
// machine: keys, the wheel and clicks, files that are no test, an empty folder, a thousand
// files, and the notice that stands in its place.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "core/files/name_check.h"
#include "core/files/test_file.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "program/dispatcher.h"
#include "program/listing_claim.h"
#include "program/program.h"
#include "program/word_file_steps.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"
#include "ui/mouse.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::FixtureDir;
using testing::ScriptEnded;
using testing::TestMachine;

// Reads the fixture's raw bytes whole, so a saved test reaches the program with the line ends it
// has on disk.
std::string Fixture(const std::string& name) {
  return ReadWholeFile(FixtureDir() / "testfiles" / name);
}

// A program with the mouse, the word file open, and a data folder of four saved tests and a
// file that is no test, each a minute newer than the one before.
struct Session {
  // Declared before p because members are initialised in declaration order and p is built from
  // m.host.
  TestMachine m;
  Program p{m.host};
  explicit Session(bool withFiles = true) {
    // Run enters a screen directly instead of going through start-up, so the configuration, error
    // scope, word file and mouse are set up here. This comes before the early return, so a session
    // without files has them too.
    p.config = DefaultConfiguration();
    p.scope = ErrorScope::General;
    RewindWordFile(p);
    DetectMouse(p);
    if (!withFiles) return;
    // The order of these calls is the order of age: OLDEST gets the first minute and NEWEST the
    // fifth, so the list shows them in reverse.
    Put("OLDEST", Fixture("GROUP1.TST"));
    Put("DONE", Fixture("COMPLETE.TST"));
    Put("JUNK", "three, lines\r\nof\r\nnothing\r\n");
    Put("UNBEGUN", Fixture("UNBEGUN.TST"));
    Put("NEWEST", Fixture("GROUP17.TST"));
  }
  // Each call makes its file the newest so far.
  void Put(const std::string& name, const std::string& bytes) {
    m.WriteFile("DATA/" + name + ".TST", bytes);
    // The time is set after the write, since writing would stamp the file with the present.
    // Explicit steps of one minute keep the order certain however fast the files are written.
    fs::last_write_time(m.dir.Path() / "DATA" / (name + ".TST"),
                        base_ + std::chrono::minutes(++minutes_));
  }
  // Runs the screen until it comes back to the main menu (true) or waits beyond the script.
  bool Run(Screen screen) {
    // A script that runs dry is an ordinary end of a run, not a failure. The exception unwinds
    // RunScreens, and the tests then look at the picture and state it left behind.
    try {
      RunScreens(p, {screen});
    } catch (const ScriptEnded&) {
    }
    // The last wait tells where the script ended: 1 stands for the main menu, and another value
    // means the screen was still waiting for input.
    return p.shell.lastWaitMap == 1;
  }
  std::string List() const { return m.Picture(18, 8, 22, 75); }
  std::string Prompt() const { return m.Row(15, 19, 50); }

 private:
  // One base per session, an hour back; the five standard files are therefore stamped 59 to 55
  // minutes ago.
  fs::file_time_type base_ = fs::file_time_type::clock::now() - std::chrono::hours(1);
  int minutes_ = 0;
};

// The taker's name the fixture behind a saved name holds.
std::string SavedTestFromFixture(const std::string& name) {
  // Holds just the names that can be loaded. JUNK is absent, and at() throws for a name that is
  // not here, so a new case that loads another file needs an entry.
  const std::map<std::string, std::string> fixtures = {{"NEWEST", "GROUP17.TST"},
                                                       {"UNBEGUN", "UNBEGUN.TST"},
                                                       {"DONE", "COMPLETE.TST"},
                                                       {"OLDEST", "GROUP1.TST"}};
  TestRecord r;
  ReadTestItems(Fixture(fixtures.at(name)), r);
  return r.takerName;
}

constexpr char kDown = scan::kDown, kUp = scan::kUp, kPgDn = scan::kPgDn, kPgUp = scan::kPgUp;

TEST(SavedTestList, ShowsTheNewestFirstAndTheHighlightPutsItsNameInThePrompt) {
  Session s;
  // No Enter follows, so the run stops with the screen still waiting and the list still in place
  // to be compared.
  s.m.console.Type("x");
  s.Run(Screen::LoadTestFile);
  EXPECT_EQ(s.List(),
            "  NEWEST    SMITH, JOHN                 06-15-2026  Group 17 of 40  \n"
            "  UNBEGUN                                           Group 0 of 40   \n"
            "  JUNK      (not a test)                                            \n"
            "  DONE      JONES                       01-02-2025  Complete        \n"
            "  OLDEST    ANN                         06-15-2026  Group 1 of 40   \n");
  EXPECT_EQ(s.Prompt(), "Enter File Name []: ? x         ");

  Session moved;
  moved.m.console.Extended(kDown).Extended(kDown);
  moved.Run(Screen::LoadTestFile);
  EXPECT_EQ(moved.m.Picture(15, 8, 20, 75),
            "         │ Enter File Name []: ? UNBEGUN              │█            \n"
            "         └────────────────────────────────────────────┘█            \n"
            "           ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀            \n"
            "  NEWEST    SMITH, JOHN                 06-15-2026  Group 17 of 40  \n"
            "► UNBEGUN                                           Group 0 of 40   \n"
            "  JUNK      (not a test)                                            \n");
  // The highlighted row stands on the highlight colour.
  EXPECT_EQ(moved.m.host.Screen().At(19, 10).bg, moved.p.config.highlightColor);
  // Row 18 is NEWEST, which the first Down highlighted. It must be back on the ordinary background
  // once the second Down has moved on.
  EXPECT_EQ(moved.m.host.Screen().At(18, 10).bg, moved.p.config.backColor);
}

TEST(SavedTestList, KeysTheWheelAndClicksPickTheTestEnterLoads) {
  struct Case {
    const char* what;
    // Holds the keys and mouse actions without the closing Enter, which the loop below adds to
    // each case.
    std::function<void(testing::ScriptedConsole&)> script;
    const char* loaded;
  };
  using C = testing::ScriptedConsole;
  // Mouse cases name screen rows: 18 to 22 hold NEWEST, UNBEGUN, JUNK, DONE and OLDEST, so a click
  // on row 21 means DONE. Where a click must pick nothing, a Down follows to prove it: from no
  // highlight it gives NEWEST, while from a picked DONE it would have gone on to OLDEST.
  const Case cases[] = {
      {"Down: the newest", [](C& c) { c.Extended(kDown); }, "NEWEST"},
      {"Down twice", [](C& c) { c.Extended(kDown).Extended(kDown); }, "UNBEGUN"},
      {"past a file that is no test",
       [](C& c) { c.Extended(kDown).Extended(kDown).Extended(kDown); }, "DONE"},
      {"and back over it",
       [](C& c) { c.Extended(kDown).Extended(kDown).Extended(kDown).Extended(kUp); }, "UNBEGUN"},
      {"no further than the oldest",
       [](C& c) {
         // Four presses reach OLDEST, as JUNK is passed over; the other five must change nothing,
         // neither wrapping round nor clearing the highlight.
         for (int i = 0; i < 9; ++i) c.Extended(kDown);
       },
       "OLDEST"},
      {"Up with nothing highlighted does nothing", [](C& c) { c.Extended(kUp).Extended(kDown); },
       "NEWEST"},
      {"PgDn: five rows", [](C& c) { c.Extended(kPgDn); }, "OLDEST"},
      {"PgUp: five back", [](C& c) { c.Extended(kPgDn).Extended(kPgUp); }, "NEWEST"},
      {"the wheel down", [](C& c) { c.Wheel(10, 40, 2); }, "UNBEGUN"},
      {"the wheel up", [](C& c) { c.Wheel(10, 40, 4).Wheel(10, 40, -2); }, "UNBEGUN"},
      {"a click on a row", [](C& c) { c.Click(21, 30); }, "DONE"},
      {"a press and its release in one read", [](C& c) { c.QuickClick(21, 30); }, "DONE"},
      {"a click after the wheel", [](C& c) { c.Wheel(10, 40, 1).QuickClick(22, 30); }, "OLDEST"},
      {"a click after keys", [](C& c) { c.Extended(kDown).Click(22, 9); }, "OLDEST"},
      {"a click on a file that is no test picks nothing",
       [](C& c) { c.Click(20, 30).Extended(kDown); }, "NEWEST"},
      {"a right click picks nothing", [](C& c) { c.Click(21, 30, 2).Extended(kDown); }, "NEWEST"},
      {"typing goes on from the name",
       [](C& c) { c.Extended(kDown).Key("\b").Key("\b").Type("st"); }, "NEWEST"},
      {"a typed name as before", [](C& c) { c.Type("done"); }, "DONE"},
  };
  for (const Case& c : cases) {
    // A fresh session for each case, so no highlight, prompt text or loaded test carries over from
    // the one before.
    Session s;
    c.script(s.m.console);
    s.m.console.Enter();
    EXPECT_TRUE(s.Run(Screen::LoadTestFile)) << c.what;
    EXPECT_EQ(s.p.fileBaseName, c.loaded) << c.what;
    // The name alone would not show that the file was read, so the taker in memory is compared
    // with the one in the fixture.
    EXPECT_EQ(s.p.test.takerName, SavedTestFromFixture(c.loaded)) << c.what;
  }
}

TEST(SavedTestList, TheSaveAsksBeforeOverwritingThePickedTestWithTheListGone) {
  Session s;
  ReadTestItems(Fixture("GROUP17.TST"), s.p.test);
  s.p.testUnsaved = 1;
  s.m.console.Extended(kDown).Extended(kDown).Enter();
  // False because the script ends at the question, before the screen can return to the main menu.
  EXPECT_FALSE(s.Run(Screen::SaveTestFile));
  EXPECT_EQ(s.m.Row(14, 21, 57), "THAT FILE NAME EXISTS --- OVERWRITE ?");
  // Nothing of the list stands beside or below the question.
  const std::string blank(68, ' ');
  // The 68 blanks are columns 8 to 75, the full width of the list.
  EXPECT_EQ(s.m.Picture(20, 8, 22, 75), blank + "\n" + blank + "\n" + blank + "\n");
}

TEST(SavedTestList, TheNoticeOfAMissingCheckStandsInItsPlace) {
  Session s;
  // /dev/full can be opened but refuses every write for want of space, so the listing cannot be
  // written through this link and the notice appears.
  fs::create_symlink("/dev/full", s.m.dir.Path() / kListingFile);
  s.m.console.Extended(kDown);
  s.Run(Screen::SaveTestFile);
  EXPECT_EQ(s.m.Picture(18, 8, 22, 75),
            "                                                                    \n"
            "                                                                    \n"
            "                                                                    \n"
            "             File Name Checking Is NOT Available !                  \n"
            "          File With The Same Name WILL Be Overwritten!              \n");
  // The Down had no list to move in, so the prompt stays empty.
  EXPECT_EQ(s.Prompt(), "Enter File Name []: ?           ");
}

TEST(SavedTestList, AnEmptyFolderSaysSo) {
  Session s(false);
  s.m.console.Extended(kDown);
  s.Run(Screen::LoadTestFile);
  EXPECT_EQ(s.m.Row(18, 8, 30), "  (no saved tests)     ");
  EXPECT_EQ(s.Prompt(), "Enter File Name []: ?           ");
}

TEST(SavedTestList, RowsScrollFiveAtATimeAndComeBackWithTheRedonePrompt) {
  Session s;
  s.Put("SIXTH", Fixture("GROUP1.TST"));
  s.Put("SEVENTH", Fixture("GROUP1.TST"));
  // Seven files, newest first: SEVENTH, SIXTH, NEWEST, UNBEGUN, JUNK, DONE, OLDEST. Six presses
  // reach the seventh because JUNK is skipped, and the window then shows the third to the seventh,
  // with the arrow marking rows above.
  for (int i = 0; i < 6; ++i) s.m.console.Extended(kDown);
  s.Run(Screen::LoadTestFile);
  EXPECT_EQ(s.m.Picture(18, 8, 22, 75),
            "  NEWEST    SMITH, JOHN                 06-15-2026  Group 17 of 40 ↑\n"
            "  UNBEGUN                                           Group 0 of 40   \n"
            "  JUNK      (not a test)                                            \n"
            "  DONE      JONES                       01-02-2025  Complete        \n"
            "► OLDEST    ANN                         06-15-2026  Group 1 of 40   \n");
  Session top;
  top.Put("SIXTH", Fixture("GROUP1.TST"));
  top.Put("SEVENTH", Fixture("GROUP1.TST"));
  top.m.console.Type("x");
  top.Run(Screen::LoadTestFile);
  // Unscrolled, the window ends at the fifth file, JUNK, and the arrow marks the two below it.
  EXPECT_EQ(top.m.Row(22, 8, 75),
            "  JUNK      (not a test)                                           ↓");
  // A line of two items is refused; the prompt asked again below the box keeps the list.
  Session redo;
  redo.m.console.Type("a,b").Enter().Extended(kDown);
  redo.Run(Screen::LoadTestFile);
  // The prompt asked again starts at column 1 of row 17, directly above the list, so Prompt(),
  // which reads row 15, cannot be used here.
  EXPECT_EQ(redo.m.Row(17, 1, 28), "Enter File Name []: ? NEWEST");
  EXPECT_EQ(redo.m.Row(18, 8, 20), "► NEWEST    S");
}

TEST(SavedTestList, AThousandFilesAreReadWhileKeysAreTakenInOrder) {
  Session s(false);
  for (int i = 0; i < 1005; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "T%04d", i);
    s.Put(name, Fixture(i % 2 ? "GROUP17.TST" : "COMPLETE.TST"));
  }
  // Typed ahead, before any file is read: the highlight moves and the line is edited in the
  // order of the keys.
  s.m.console.Extended(kDown).Extended(kDown).Key("\b").Type("2").Enter();
  EXPECT_TRUE(s.Run(Screen::LoadTestFile));
  EXPECT_EQ(s.p.fileBaseName, "T1002");

  Session last(false);
  for (int i = 0; i < 1005; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "T%04d", i);
    last.Put(name, Fixture("UNBEGUN.TST"));
  }
  // 250 pages of five rows would cover 1250, more than the list holds, so the highlight is at its
  // end well before the last press, and the Down after them must not move it either.
  for (int i = 0; i < 250; ++i) last.m.console.Extended(kPgDn);
  last.m.console.Extended(kDown);
  last.Run(Screen::LoadTestFile);
  // The thousandth newest is the last listed; the five older ones are not read.
  EXPECT_EQ(last.Prompt(), "Enter File Name []: ? T0005     ");
  // Counting a thousand back from T1004 gives T0005; T0000 to T0004 fall outside.
  EXPECT_EQ(last.m.Row(22, 8, 20), "► T0005      ");
}

}  // namespace
}  // namespace temprix
