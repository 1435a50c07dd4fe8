// The word-group screen: its layout, the marking rules, every key and click, going back by
// re-reading the word file, the menu and back, the help box.
#include <gtest/gtest.h>

#include "tests/screens/answering_harness.h"

namespace temprix {
namespace {

using testing::Taker;

const char* kGroupScreen =
    "║                     ╔══════════════════════════════════╗                    ║\n"
    "║  ┌──────────────┐   ║       1      Enthusiastic        ║█   ┌────────┐      ║\n"
    "║  │(I)nstructions│█  ╟──────────────────────────────────╢█   │ (H)elp │█     ║\n"
    "║  └──────────────┘█  ║       2      Driven              ║█   └────────┘█     ║\n"
    "║    ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀  ╟──────────────────────────────────╢█     ▀▀▀▀▀▀▀▀▀     ║\n"
    "║                     ║       3      Thorough            ║█                   ║\n"
    "║                     ╟──────────────────────────────────╢█                   ║\n"
    "║                     ║       4      Calm                ║█                   ║\n"
    "║                     ╚══════════════════════════════════╝█                   ║\n"
    "║                       ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                   ║\n"
    "║             ┌──────────────┐                  ┌───────────────┐             ║\n"
    "║             │  (C)ontinue  │█                 │ (D)efinitions │█            ║\n"
    "║             └──────────────┘█                 └───────────────┘█            ║\n"
    "║               ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀            ║\n"
    "║         ┌────────┐              ┌────────┐               ┌────────┐         ║\n"
    "║         │ (S)kip │█             │ (L)ast │█              │ (M)enu │█        ║\n"
    "║         └────────┘█             └────────┘█              └────────┘█        ║\n"
    "║           ▀▀▀▀▀▀▀▀▀               ▀▀▀▀▀▀▀▀▀                ▀▀▀▀▀▀▀▀▀        ║\n";

// The panel's word column of word w, columns 33 to 57: the mark, then the word.
std::string WordLine(Taker& t, int w) {
  return t.Row(2 * w + 4, 33, 57);
}
std::string Shown(bool marked, std::string word) {
  word.resize(20, ' ');
  return (marked ? "**** " : "     ") + word;
}

TEST(WordGroupScreen, AFreshTestAsksTheNameOnceAndShowsGroupOne) {
  Taker t;
  t.m.clock.SetDate("06-14-2027");
  t.p.test.testDate = "01-01-1990";
  t.Script().Key("B").Type("Pat").Enter();
  EXPECT_FALSE(t.Run({Screen::MainMenu}));
  EXPECT_EQ(t.Picture(5, 1, 22, 79), kGroupScreen);
  EXPECT_EQ(t.Row(3, 2, 56), "   1  of 40   ║   Name: Pat                            ");
  EXPECT_EQ(t.p.shell.lastWaitMap, 3);
  EXPECT_EQ(t.p.test.testDate, "06-14-2027");
  EXPECT_EQ(t.p.testUnsaved, 1);
  // Labels and words on the highlight colour, shadows black on it.
  const TextScreen& s = t.m.host.Screen();
  EXPECT_EQ(s.At(6, 38), (Cell{'E', 14, 3}));
  EXPECT_EQ(s.At(7, 5), (Cell{'(', 14, 3}));
  EXPECT_EQ(s.At(6, 59), (Cell{0xDB, 0, 3}));
}

TEST(WordGroupScreen, MarkingRulesByKeyAndMouse) {
  Taker t;
  t.OnGroup(5);
  // 1 and 3 marked; 2 refused with the cue; 1 unmarked, after which 2 can be marked.
  t.Script().Key("1").Key("3").Key("2");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.AttentionCues(), 1);
  EXPECT_EQ(WordLine(t, 1), Shown(true, "Lively"));
  EXPECT_EQ(WordLine(t, 2), Shown(false, "Artistic"));
  EXPECT_EQ(WordLine(t, 3), Shown(true, "Tolerant"));
  t.Script().Key("1").Key("2");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.p.test.selected[5], (std::array<float, 5>{0, 0, 1, 1, 0}));
  EXPECT_EQ(t.AttentionCues(), 1);
  // A click anywhere on a word's row inside the panel toggles it; the dividers are no word.
  t.Script().Click(8, 24).Click(10, 57).Click(12, 40).Click(7, 40).Click(12, 58);
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.p.test.selected[5], (std::array<float, 5>{0, 0, 0, 0, 1}));
  EXPECT_EQ(WordLine(t, 4), Shown(true, "Daring"));
  // Two marks down to none: the group can then be skipped.
  t.Script().Key("4").Key("S");
  EXPECT_EQ(t.Once({Screen::WordGroupLoop, kWaitGroupKey}), std::nullopt);
  EXPECT_EQ(t.p.test.currentGroup, 6);
  EXPECT_EQ(t.p.test.skippedGroups[1], 5);
  EXPECT_EQ(t.AttentionCues(), 1);
}

TEST(WordGroupScreen, KeyTable) {
  struct Case {
    const char* what;
    int group;
    int marked;  // word marked before the key, 0 for none
    std::string key;
    std::optional<Next> leaves;  // the screen asked for, or nothing: the loop waits again
    int groupAfter, cues;
    float skippedCount = 0;
  } cases[] = {
      {"C without a mark", 5, 0, "C", std::nullopt, 5, 1},
      {"Enter without a mark", 5, 0, "\r", std::nullopt, 5, 0},
      {"C with a mark", 5, 2, "C", std::nullopt, 6, 0},
      {"Enter with a mark", 5, 2, "\r", std::nullopt, 6, 0},
      {"C on the last group", 40, 1, "C", Next{Screen::FinishTest}, 40, 0},
      {"Enter on the last group", 40, 1, "\r", Next{Screen::FinishTest}, 40, 0},
      {"S without a mark", 12, 0, "S", std::nullopt, 13, 0, 1},
      {"S with a mark", 12, 3, "S", std::nullopt, 12, 1},
      {"S on the last group", 40, 0, "S", Next{Screen::FinishTest}, 40, 0, 1},
      {"L on group 1", 1, 0, "L", std::nullopt, 1, 1},
      {"L on group 13", 13, 0, "L", std::nullopt, 12, 0},
      {"L on group 40", 40, 0, "L", std::nullopt, 39, 0},
      {"M", 7, 0, "M", Next{Screen::MainMenu}, 7, 0},
      {"Esc", 7, 0, "\x1b", Next{Screen::MainMenu}, 7, 0},
      {"I", 7, 0, "I", Next{Screen::TestInstructions}, 7, 0},
      {"D", 7, 0, "D", Next{Screen::Definitions}, 7, 0},
      {"H", 7, 0, "H", Next{Screen::GroupHelp}, 7, 0},
      {"lower case", 7, 0, "h", Next{Screen::GroupHelp}, 7, 0},
      {"5", 7, 0, "5", std::nullopt, 7, 0},
      {"0", 7, 0, "0", std::nullopt, 7, 0},
      {"F1", 7, 0, std::string{'\0', 59}, std::nullopt, 7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Taker t;
    if (c.marked) t.Mark(c.group, c.marked);
    t.OnGroup(c.group);
    t.Script().Key(c.key);
    EXPECT_EQ(t.Once({Screen::WordGroupLoop, kWaitGroupKey}), c.leaves);
    EXPECT_EQ(t.p.test.currentGroup, c.groupAfter);
    std::string progress = " " + std::to_string(c.groupAfter) + "  of 40";
    EXPECT_EQ(t.Row(3, 4, 15), progress + std::string(12 - progress.size(), ' '));
    EXPECT_EQ(t.AttentionCues(), c.cues);
    EXPECT_EQ(t.p.test.skippedCount, c.skippedCount);
    if (c.skippedCount == 1) {
      EXPECT_EQ(t.p.test.skippedGroups[1], c.group);
    }
    // Marks are only changed by digits.
    if (c.marked) {
      EXPECT_TRUE(t.p.test.Marked(c.group, c.marked));
    }
    EXPECT_EQ(t.p.test.keepCurrentGroup, c.leaves == Next{Screen::MainMenu} ? 1 : 0);
  }
}

TEST(WordGroupScreen, KeysWithoutMeaningRedrawNothing) {
  Taker t;
  t.OnGroup(7);
  // Marks left in a cell: anything drawn again would wipe them.
  t.m.host.Screen().Put(6, 40, Cell{'#', 14, 3});
  t.m.host.Screen().Put(3, 5, Cell{'#', 14, 1});
  t.Script().Key("5").Key("\x01").Extended(scan::kF1).Key("X");
  EXPECT_FALSE(t.Once({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.Row(6, 40, 40), "#");
  EXPECT_EQ(t.Row(3, 5, 5), "#");
  EXPECT_EQ(t.AttentionCues(), 0);
}

TEST(WordGroupScreen, ClicksOnTheLabelsAndTheButtons) {
  struct Case {
    int row, col, button;
    std::optional<Next> leaves;
    int groupAfter;
  } cases[] = {
      {7, 5, 1, Next{Screen::TestInstructions}, 7},
      {7, 18, 1, Next{Screen::TestInstructions}, 7},
      {7, 64, 1, Next{Screen::GroupHelp}, 7},
      {16, 50, 1, Next{Screen::Definitions}, 7},
      {20, 12, 1, std::nullopt, 8},  // skip
      {20, 43, 1, std::nullopt, 6},  // last
      {20, 68, 1, Next{Screen::MainMenu}, 7},
      {16, 29, 1, std::nullopt, 7},  // continue without a mark: refused
      {16, 30, 1, std::nullopt, 7},  // the box edge is no label
      {15, 40, 2, std::nullopt, 7},  // right button: Enter, refused silently without a mark
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    Taker t;
    t.OnGroup(7);
    t.Script().Click(c.row, c.col, c.button);
    EXPECT_EQ(t.Once({Screen::WordGroupLoop, kWaitGroupKey}), c.leaves);
    EXPECT_EQ(t.p.test.currentGroup, c.groupAfter);
  }
  // The right button moves on from a marked group; both buttons leave like Esc.
  Taker t;
  t.Mark(7, 1);
  t.OnGroup(7);
  t.Script().Click(10, 10, 2);
  EXPECT_FALSE(t.Once({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.test.currentGroup, 8);
  t.Script().Press(10, 10, 1).Press(10, 10, 3).Release(10, 10);
  EXPECT_EQ(t.Once({Screen::WordGroupLoop, kWaitGroupKey}), Next{Screen::MainMenu});
  EXPECT_EQ(t.p.test.keepCurrentGroup, 1);
  // Accepted clicks play the click cue; the right button plays none.
  int clickCues = 0;
  for (const auto& played : t.m.sound.played) clickCues += played.tone.hz == 1500 ? 1 : 0;
  EXPECT_EQ(clickCues, 0);
}

// Clicks whose press and release reach the program together act as slow ones: a right
// click on a word's row continues and leaves the word alone.
TEST(WordGroupScreen, QuickClicksActAsSlowOnes) {
  struct Case {
    const char* what;
    int row, col, button;
    std::optional<Next> leaves;
    int groupAfter;
    bool word1Marked;
  } cases[] = {
      {"right on word 1 continues", 6, 30, 2, std::nullopt, 8, true},
      {"left on word 1 unmarks it", 6, 30, 1, std::nullopt, 7, false},
      {"both on word 1 leave like Esc", 6, 30, 3, Next{Screen::MainMenu}, 7, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Taker t;
    t.Mark(7, 1);
    t.OnGroup(7);
    t.Script().QuickClick(c.row, c.col, c.button);
    EXPECT_EQ(t.Once({Screen::WordGroupLoop, kWaitGroupKey}), c.leaves);
    EXPECT_EQ(t.p.test.currentGroup, c.groupAfter);
    EXPECT_EQ(t.p.test.selected[7][1], c.word1Marked ? 1 : 0);
  }
}

// A right click continues from a marked group and marks nothing on the next, however long it
// is held; a both-buttons click leaves for the menu and picks nothing there.
TEST(WordGroupScreen, ARightClickMarksNothingOnTheNextGroup) {
  for (Millis hold : {Millis{0}, Millis{80}, Millis{300}}) {
    SCOPED_TRACE(::testing::Message() << "held " << hold.count() << " ms");
    Taker t;
    t.Mark(7, 1);
    t.OnGroup(7);
    t.Script().Press(10, 40, 2).After(hold).Release(10, 40);
    EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
    EXPECT_EQ(t.p.test.currentGroup, 8);
    for (int w = 1; w <= 4; ++w) EXPECT_EQ(t.p.test.selected[8][w], 0) << "word " << w;
    EXPECT_EQ(WordLine(t, 3).substr(0, 5), "     ");
    for (int rightUpFirst = 0; rightUpFirst < 2; ++rightUpFirst) {
      Taker b;
      b.Mark(7, 1);
      b.OnGroup(7);
      b.Script()
          .Press(10, 40, 1)
          .Press(10, 40, 3)
          .After(hold)
          .Press(10, 40, rightUpFirst ? 1 : 2)
          .Release(10, 40);
      EXPECT_FALSE(b.Run({Screen::WordGroupLoop, kWaitGroupKey}));
      EXPECT_EQ(b.p.shell.lastWaitMap, 1) << "right up first " << rightUpFirst;
    }
  }
}

TEST(WordGroupScreen, LastReadsTheFileAgainUnderTheBusyIndicator) {
  Taker t;
  t.Mark(12, 2);
  t.OnGroup(13);
  bool busySeen = false;
  t.m.console.onPresent = [&](const TextScreen& s, Millis) {
    busySeen = busySeen || s.RowText(2, 24, 48) == "WORKING - Please Stand-by";
  };
  t.Script().Key("L");
  EXPECT_FALSE(t.Once({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_TRUE(busySeen);
  EXPECT_EQ(t.Row(2, 18, 54), "         PERSONALITY TEMPRIX         ");
  EXPECT_EQ(t.Row(3, 4, 15), " 12  of 40  ");
  EXPECT_EQ(WordLine(t, 1), Shown(false, "Colorful"));
  EXPECT_EQ(WordLine(t, 2), Shown(true, "Tactful"));
  // Going on reads group 13 again from the file.
  t.Script().Key("C");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.p.test.currentGroup, 13);
  EXPECT_EQ(WordLine(t, 1), Shown(false, "Idealistic"));
}

TEST(WordGroupScreen, SkipLastSkipRecordsTheGroupTwice) {
  Taker t;
  t.OnGroup(12);
  t.Script().Key("S").Key("L").Key("S");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.p.test.currentGroup, 13);
  EXPECT_EQ(t.p.test.skippedCount, 2);
  EXPECT_EQ(t.p.test.skippedGroups[1], 12);
  EXPECT_EQ(t.p.test.skippedGroups[2], 12);
}

TEST(WordGroupScreen, TheMenuAndBackShowTheSameGroupWithItsMarks) {
  Taker t;
  t.Mark(7, 3);
  t.OnGroup(7);
  t.Script().Key("M");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.shell.lastWaitMap, 1);
  EXPECT_EQ(t.Row(6, 28, 53), "  (B)egin / Continue Test ");
  t.Script().Key("B");
  EXPECT_FALSE(t.Run({Screen::MainMenu}));
  EXPECT_EQ(t.p.test.currentGroup, 7);
  EXPECT_EQ(WordLine(t, 3), Shown(true, "Take-charge"));
  EXPECT_EQ(t.p.test.keepCurrentGroup, 0);
  // and it goes on as usual
  t.Script().Key("C");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.p.test.currentGroup, 8);
}

TEST(WordGroupScreen, HelpBoxAndItsKeyIsNoCommand) {
  Taker t;
  t.Mark(7, 1);
  t.OnGroup(7);
  t.Script().Key("H");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.Row(7, 8, 55), "(C)ontinue ------ To Except The Selected Word(s)");
  EXPECT_EQ(t.Row(11, 8, 72), "(S)kip ---------- Proceed To Next Word Group, No Word(s) Selected");
  EXPECT_EQ(t.Row(17, 8, 60), "1,2,3 or 4 ------ Selected One or Two Words From List");
  EXPECT_EQ(t.Row(20, 19, 60), " Press Any Key Or Mouse Button When Ready ");
  EXPECT_EQ(
      t.Row(5, 4, 77), "┌" + [] {
        std::string s;
        for (int i = 0; i < 71; ++i) s += "─";
        return s;
      }() + "┐ ");
  // "C" leaves the help only: the group stays, with its mark.
  t.Script().Key("C");
  EXPECT_FALSE(t.Run({Screen::GroupHelp}));
  EXPECT_EQ(t.p.test.currentGroup, 7);
  EXPECT_EQ(t.Row(7, 5, 18), "(I)nstructions");
  EXPECT_EQ(WordLine(t, 1), Shown(true, "Inquiring"));
  // A mouse button leaves it too.
  t.Script().Key("H").After(Millis{2000}).Click(3, 3, 4);
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.shell.lastWaitMap, 3);
  EXPECT_EQ(t.Row(7, 5, 18), "(I)nstructions");
}

// A word of 20 letters fills the panel to its last column; the next group's shorter word
// leaves nothing of it, and a word beyond the limit is cut at the panel's edge.
TEST(WordGroupScreen, LongWordsAndTheWholePanelBlanked) {
  Taker t(testing::ReadFixture("answering/LONGWORD.DAT"));
  t.OnGroup(1);
  EXPECT_EQ(t.Row(6, 38, 59), "Twentycharacterwords║█");
  EXPECT_EQ(t.Row(8, 38, 59), "Wordbeyondthelimitof║█");
  t.Script().Key("1").Key("C");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.Row(6, 23, 59), "║       1      Short               ║█");
  EXPECT_EQ(t.Row(8, 23, 59), "║       2      Brief               ║█");
}

// A word file that ends before group 40: reading on is a file error, shown by the general
// handler, and the menu follows.
TEST(WordGroupScreen, AShortWordFileGoesToTheErrorHandler) {
  Taker t(testing::ReadFixture("answering/LONGWORD.DAT"));
  t.Mark(2, 1);
  t.OnGroup(2);
  t.Script().Key("C");
  EXPECT_EQ(t.Run({Screen::WordGroupLoop, kWaitGroupKey}, Screen::MainMenu),
            Next{Screen::MainMenu});
  EXPECT_EQ(t.m.sound.played.at(0).tone, (Tone{2000, 0.2}));
  EXPECT_EQ(t.p.test.currentGroup, 2);
}

}  // namespace
}  // namespace temprix
