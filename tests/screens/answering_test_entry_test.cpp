// The way into the test: the name and date boxes over the keyboard line input, the
// instructions screen, and BeginTest's hand-overs.
#include <gtest/gtest.h>

#include "screens/answering/test_entry.h"
#include "tests/screens/answering_harness.h"
#include "ui/line_input.h"

namespace temprix {
namespace {

using testing::Taker;

// Rows 7 to 14, columns 15 to 66, with "Pat" typed but not entered. Column 66 holds the shadow,
// which starts one row below the top edge, so the first row ends in a blank.
const char* kNameBox =
    "╔═════════════════════════════════════════════════╗ \n"
    "║          Please Enter Your Full Name:           ║█\n"
    "║            [ Then Press ENTER Key ]             ║█\n"
    "║                                                 ║█\n"
    "║    Name: ? Pat                                  ║█\n"
    "║                                                 ║█\n"
    "╚═════════════════════════════════════════════════╝█\n"
    "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n";

// The empty line and the four blanks each cost one cue. "Pat" gets no Enter, so the script runs
// out with the box still on screen for the picture.
TEST(TestEntry, TheNameBoxRefusesBlanksWithTheCue) {
  Taker t;
  t.Script().Key("B").Enter().Type("    ").Enter().Type("Pat");
  EXPECT_FALSE(t.Run({Screen::MainMenu}));
  EXPECT_EQ(t.Picture(7, 15, 14, 66), kNameBox);
  EXPECT_EQ(t.AttentionCues(), 2);
  EXPECT_EQ(t.m.host.Screen().At(11, 20), (Cell{'N', 14, 3}));

  Taker u;
  u.Script().Key("B").Type("  Pat  ").Enter();
  EXPECT_FALSE(u.Run({Screen::MainMenu}));
  EXPECT_EQ(u.p.test.takerName, "Pat");
  EXPECT_EQ(u.p.shell.lastWaitMap, 3);
  // Nine characters and 28 blanks fill columns 20 to 56, so blanks kept from the front of the
  // typed name would shift it and show here.
  EXPECT_EQ(u.Row(3, 20, 56), "Name: Pat" + std::string(28, ' '));
  EXPECT_EQ(u.AttentionCues(), 0);
}

// Only "B" is scripted: if the name box came up, the script would end there and the last wait map
// would not be 3.
TEST(TestEntry, ContinuingAsksNothingAndDatesTheTestToday) {
  Taker t;
  t.p.test.takerName = "Lee";
  t.p.test.testDate = "01-02-1991";
  t.p.test.currentGroup = 1;
  t.Script().Key("B");
  EXPECT_FALSE(t.Run({Screen::MainMenu}));
  EXPECT_EQ(t.p.test.takerName, "Lee");
  // The stored 01-02-1991 is overwritten, and the expected day holds only while the test machine's
  // clock stands at it.
  EXPECT_EQ(t.p.test.testDate, "06-15-2026");
  EXPECT_EQ(t.p.shell.lastWaitMap, 3);
  EXPECT_EQ(t.p.testUnsaved, 1);
}

TEST(TestEntry, AFinishedTestShowsTheScoresLastComputedAndChangesNothing) {
  Taker t;
  t.p.test.takerName = "Lee";
  t.p.test.testDate = "01-02-1991";
  t.p.test.currentGroup = 40;
  t.p.test.testComplete = 1;
  // Once gives the successor without running it. The argument matters: kResultsDraw, where a test
  // that has just been finished hands over with kResultsCompute.
  EXPECT_EQ(t.Once({Screen::BeginTest}), (Next{Screen::ShowResults, kResultsDraw}));
  EXPECT_EQ(t.p.test.testDate, "01-02-1991");
  EXPECT_EQ(t.p.testUnsaved, 0);
}

// An unquoted comma splits the line into two items where the prompt takes one, so the input is
// asked for again; inside double quotes the comma belongs to the name.
TEST(TestEntry, RedoFromStartThenAQuotedNameWithAComma) {
  Taker t;
  bool redoSeen = false;
  // The message is gone from the screen by the time Run returns, so each presented frame is
  // checked and the flag stays set once both rows match in the same frame.
  t.m.console.onPresent = [&](const TextScreen& s, Millis) {
    redoSeen = redoSeen ||
               (s.RowText(12, 1, 15) == "Redo from start" && s.RowText(13, 1, 8) == "Name: ? ");
  };
  t.Script().Key("B").Type("Smith, John").Enter().Type("\"Smith, John\"").Enter();
  EXPECT_FALSE(t.Run({Screen::MainMenu}));
  EXPECT_TRUE(redoSeen);
  EXPECT_EQ(t.p.test.takerName, "Smith, John");
  // The frame the second prompt wrote over is whole again.
  EXPECT_EQ(t.Row(12, 1, 1), "║");
  EXPECT_EQ(t.Row(13, 1, 1), "║");
  EXPECT_EQ(t.Row(3, 20, 37), "Name: Smith, John ");
  EXPECT_EQ(t.p.shell.lastWaitMap, 3);
}

TEST(TestEntry, NamesAreCutToTheBoxAndKeepNoDoubleQuote) {
  Taker t;
  std::string typed = "Alexandra Konstantinopoulou-Whitfield-Smythe";  // 44 characters
  t.Script().Key("B").Type(typed).Enter();
  EXPECT_FALSE(t.Run({Screen::MainMenu}));
  // "Name: ? " starts at column 20, so the text starts at column 28 and 37 characters end at
  // column 64, just before the frame at column 65.
  EXPECT_EQ(t.p.test.takerName, typed.substr(0, kEntryRoom));
  // The typed line stays inside the box.
  EXPECT_EQ(t.p.test.takerName.size(), 37u);

  // Double quotes inside a name become single ones, while a pair around the whole line is dropped
  // along with the blanks within it. A lone quote leaves an empty entry.
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {
      {"Bob \"Bo\" Smith", "Bob 'Bo' Smith"},
      {"  O\"Neil  ", "O'Neil"},
      {"\"  Ann  \"", "Ann"},
      {"\"", ""},
  };
  for (const auto& c : cases) {
    std::string item;
    ASSERT_TRUE(ParseInputLine(c.typed, item));
    EXPECT_EQ(CleanEntry(item), c.kept) << c.typed;
  }
}

TEST(TestEntry, TheDateBoxTakesAnyNonEmptyLine) {
  Taker t;
  t.Script().Enter().Type("06\"14-91").Enter();
  try {
    // Called directly, outside Run and Once, so ScriptEnded has to be caught here: it would mean
    // that the box was still asking after the second line.
    AskTestDate(t.p);
  } catch (const testing::ScriptEnded&) {
    FAIL();
  }
  EXPECT_EQ(t.Row(8, 26, 55), "Please Enter Date Of The Test:");
  EXPECT_EQ(t.Row(9, 26, 49), "      Example:  06-14-91");
  EXPECT_EQ(t.Row(11, 20, 35), "Date: ? 06\"14-91");
  // The text is not checked as a date. The double quote stays on screen as typed and turns into a
  // single one only in the stored value.
  EXPECT_EQ(t.p.test.testDate, "06'14-91");
  EXPECT_EQ(t.AttentionCues(), 1);
}

// "X" and "5" must neither leave the instructions nor reach the group behind them, so the mark on
// word 2 of group 9 has to survive the visit.
TEST(TestInstructions, TextKeysAndTheWayBackToTheSameGroup) {
  Taker t;
  t.Mark(9, 2);
  t.OnGroup(9);
  t.Script().Key("I").Key("X").Key("5");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.shell.lastWaitMap, 10);
  EXPECT_EQ(t.Picture(7, 3, 17, 78),
            "┌────────────────────────────────────────────────────────────────────────┐  \n"
            "│                                                                        │█ \n"
            "│ INSTRUCTIONS:   In each of the 40 groups of words select the one that  │█ \n"
            "│                 most often applies to you. If there are two words that │█ \n"
            "│                 both clearly describe you, then mark them both, but    │█ \n"
            "│                 select no more than two. If you reach a group of words │█ \n"
            "│                 that does not seem to apply to you at all, then skip   │█ \n"
            "│                 that group.                                            │█ \n"
            "│                                                                        │█ \n"
            "└────────────────────────────────────────────────────────────────────────┘█ \n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ \n");
  // The frame stands at columns 30 and 45 with the shadow at 46. The clicks below therefore hit
  // the left edge, the row above the label, and the last column inside the frame.
  EXPECT_EQ(t.Row(20, 30, 46), "│  (C)ontinue  │█");
  // Clicks beside the label do nothing; on it, they continue.
  t.Script().Click(20, 30).Click(19, 35).Click(20, 44);
  EXPECT_FALSE(t.Run({Screen::TestInstructions}));
  EXPECT_EQ(t.p.shell.lastWaitMap, 3);
  EXPECT_EQ(t.p.test.currentGroup, 9);
  EXPECT_EQ(t.Row(8, 33, 47), "**** Reassuring");
  // Marking and going on works as before.
  t.Script().Key("1").Key("2").Key("C");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.p.test.currentGroup, 10);
  // Key 1 marks word 1 and key 2 takes back the mark set at the start, leaving index 1 alone.
  // Words count from 1, so index 0 stays 0.
  EXPECT_EQ(t.p.test.selected[9], (std::array<float, 5>{0, 1, 0, 0, 0}));

  // Enter (the right button) and Esc (both buttons) continue like "C".
  for (auto script : {+[](testing::ScriptedConsole& s) { s.Click(10, 10, 2); },
                      +[](testing::ScriptedConsole& s) { s.Esc(); },
                      +[](testing::ScriptedConsole& s) { s.Enter(); }}) {
    // The unary plus turns each lambda into a plain function pointer, giving the list one common
    // type. Once stops at the hand-over, so all three rounds can share one taker.
    script(t.Script());
    EXPECT_EQ(t.Once({Screen::TestInstructions}), (Next{Screen::WordGroupLoop, kShowCurrentGroup}));
  }
}

}  // namespace
}  // namespace temprix
