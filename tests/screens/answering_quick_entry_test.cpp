// Quick entry from a paper sheet: the number boxes, the key rules, the mouse, the help, and
// switching the mode in the middle of a test.
#include <gtest/gtest.h>

#include "tests/screens/answering_harness.h"

namespace temprix {
namespace {

using testing::Taker;

// A quick-entry test under way on group g, waiting for a key.
void OnQuickGroup(Taker& t, int g) {
  t.p.test.takerName = "Pat";
  t.p.test.currentGroup = static_cast<float>(g);
  t.Run({Screen::BeginTest});
}

const char* kScreen =
    "║                                                                             ║\n"
    "║                                                                             ║\n"
    "║                    ╔═══╗     ╔═══╗     ╔═══╗     ╔═══╗                      ║\n"
    "║                    ║ 1 ║     ║ 2 ║     ║ 3 ║     ║ 4 ║                      ║\n"
    "║                    ╚═══╝     ╚═══╝     ╚═══╝     ╚═══╝                      ║\n"
    "║                                                                             ║\n"
    "║                                                                             ║\n"
    "║                              ┌────────────┐                                 ║\n"
    "║                              │ (C)ontinue │█                                ║\n"
    "║                              └────────────┘█                                ║\n"
    "║                                ▀▀▀▀▀▀▀▀▀▀▀▀▀                                ║\n"
    "║                                                                             ║\n"
    "║   ┌──────────────┐       ┌────────┐       ┌────────┐       ┌────────┐       ║\n"
    "║   │(I)nstructions│█      │ (S)kip │█      │ (L)ast │█      │ (M)enu │█      ║\n"
    "║   └──────────────┘█      └────────┘█      └────────┘█      └────────┘█      ║\n"
    "║     ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀▀▀      ║\n"
    "║                                                                             ║\n"
    "║   Mouse Buttons:   Left = Select      Right = (C)ontinue      Both = Esc    ║\n";

TEST(QuickEntry, AFreshTestAsksNameAndDateAndStartsAtGroupOne) {
  Taker t({}, "QE");
  t.Script().Key("B").Type("Pat").Enter().Enter().Type("06-14-91").Enter();
  EXPECT_FALSE(t.Run({Screen::MainMenu}));
  EXPECT_EQ(t.p.test.takerName, "Pat");
  EXPECT_EQ(t.p.test.testDate, "06-14-91");
  EXPECT_EQ(t.p.test.currentGroup, 1);
  EXPECT_EQ(t.p.shell.lastWaitMap, 11);
  EXPECT_EQ(t.p.testUnsaved, 1);
  EXPECT_EQ(t.AttentionCues(), 1);  // the empty date
  EXPECT_EQ(t.Picture(5, 1, 22, 79), kScreen);
  EXPECT_EQ(t.Row(3, 2, 56), "   1  of 40   ║   Name: Pat                            ");
  // The word file is not read: the words in memory stay as they were.
  EXPECT_EQ(t.p.group.groupField[1], "");
}

TEST(QuickEntry, PressedBoxesWithShadowsAndTheThirdMarkRefused) {
  Taker t({}, "QE");
  OnQuickGroup(t, 5);
  t.Script().Key("1").Key("3").Key("2");
  EXPECT_FALSE(t.Once({Screen::QuickEntry}));
  EXPECT_EQ(t.AttentionCues(), 1);
  EXPECT_EQ(t.Picture(7, 22, 10, 57),
            "╔═══╗     ╔═══╗     ╔═══╗     ╔═══╗ \n"
            "║ 1 ║█    ║ 2 ║     ║ 3 ║█    ║ 4 ║ \n"
            "╚═══╝█    ╚═══╝     ╚═══╝█    ╚═══╝ \n"
            " ▀▀▀▀▀               ▀▀▀▀▀          \n");
  const TextScreen& s = t.m.host.Screen();
  EXPECT_EQ(s.At(8, 24), (Cell{'1', 14, 3}));  // a pressed button on the highlight
  EXPECT_EQ(s.At(8, 27), (Cell{0xDB, 0, 1}));  // its shadow black on the back colour
  EXPECT_EQ(s.At(10, 23), (Cell{0xDF, 0, 1}));
  EXPECT_EQ(s.At(8, 34), (Cell{'2', 14, 1}));  // a flat one in the text colours
  // 3 again: flat, and its shadow gone.
  t.Script().Key("3");
  EXPECT_FALSE(t.Once({Screen::QuickEntry}));
  EXPECT_EQ(t.Picture(7, 42, 10, 47),
            "╔═══╗ \n"
            "║ 3 ║ \n"
            "╚═══╝ \n"
            "      \n");
  EXPECT_EQ(s.At(8, 44), (Cell{'3', 14, 1}));
  EXPECT_EQ(t.p.test.selected[5], (std::array<float, 5>{0, 1, 0, 0, 0}));
}

TEST(QuickEntry, KeyRules) {
  struct Case {
    const char* what;
    int group, marked;
    std::string key;
    std::optional<Next> leaves;
    int groupAfter, cues;
  } cases[] = {
      {"C without a mark", 5, 0, "C", std::nullopt, 5, 1},
      {"Enter without a mark", 5, 0, "\r", std::nullopt, 5, 0},
      {"C with a mark", 5, 2, "C", std::nullopt, 6, 0},
      {"Enter with a mark", 5, 2, "\r", std::nullopt, 6, 0},
      {"S without a mark", 5, 0, "S", std::nullopt, 6, 0},
      {"S with a mark", 5, 2, "S", std::nullopt, 5, 1},
      {"L on group 1", 1, 0, "L", std::nullopt, 1, 1},
      {"L on group 9", 9, 0, "L", std::nullopt, 8, 0},
      {"M", 9, 0, "M", Next{Screen::MainMenu}, 9, 0},
      {"Esc does nothing", 9, 0, "\x1b", std::nullopt, 9, 0},
      {"C on group 40", 40, 4, "C", Next{Screen::FinishTest}, 41, 0},
      {"S on group 40", 40, 0, "S", Next{Screen::FinishTest}, 41, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Taker t({}, "QE");
    if (c.marked) t.Mark(c.group, c.marked);
    OnQuickGroup(t, c.group);
    t.Script().Key(c.key);
    EXPECT_EQ(t.Once({Screen::QuickEntry}), c.leaves);
    EXPECT_EQ(t.p.test.currentGroup, c.groupAfter);
    EXPECT_EQ(t.AttentionCues(), c.cues);
    // Quick entry records no skips and leaves keepCurrentGroup alone.
    EXPECT_EQ(t.p.test.skippedCount, 0);
    EXPECT_EQ(t.p.test.keepCurrentGroup, 0);
  }
}

TEST(QuickEntry, GoingBackShowsTheMarksOfThatGroup) {
  Taker t({}, "QE");
  t.Mark(8, 4);
  OnQuickGroup(t, 9);
  t.Script().Key("L");
  EXPECT_FALSE(t.Once({Screen::QuickEntry}));
  EXPECT_EQ(t.Row(8, 52, 57), "║ 4 ║█");
  EXPECT_EQ(t.Row(3, 4, 15), " 8  of 40   ");
}

TEST(QuickEntry, ClicksOnBoxesAndLabels) {
  struct Case {
    int row, col, button;
    std::optional<Next> leaves;
    int groupAfter;
    std::array<float, 5> marks;
  } cases[] = {
      {7, 22, 1, std::nullopt, 5, {0, 1, 0, 0, 0}},
      {9, 36, 1, std::nullopt, 5, {0, 0, 1, 0, 0}},
      {8, 46, 1, std::nullopt, 5, {0, 0, 0, 1, 0}},
      {8, 56, 1, std::nullopt, 5, {0, 0, 0, 0, 1}},
      {10, 56, 1, std::nullopt, 5, {0, 0, 0, 0, 0}},  // below the box
      {8, 27, 1, std::nullopt, 5, {0, 0, 0, 0, 0}},   // beside it
      {13, 45, 1, std::nullopt, 5, {0, 0, 0, 0, 0}},  // continue, no mark
      {18, 29, 1, std::nullopt, 6, {0, 0, 0, 0, 0}},  // skip
      {18, 53, 1, std::nullopt, 4, {0, 0, 0, 0, 0}},  // last
      {18, 70, 1, Next{Screen::MainMenu}, 5, {0, 0, 0, 0, 0}},
      {10, 40, 2, std::nullopt, 5, {0, 0, 0, 0, 0}},  // right: Enter without a mark
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    Taker t({}, "QE");
    OnQuickGroup(t, 5);
    t.Script().Click(c.row, c.col, c.button);
    EXPECT_EQ(t.Once({Screen::QuickEntry}), c.leaves);
    EXPECT_EQ(t.p.test.currentGroup, c.groupAfter);
    EXPECT_EQ(t.p.test.selected[5], c.marks);
  }
  // A click on "(C)ontinue" moves on from a marked group; the right button too; both
  // buttons (Esc) do nothing.
  Taker t({}, "QE");
  t.Mark(5, 1);
  t.Mark(6, 2);
  OnQuickGroup(t, 5);
  t.Script().Click(12, 32).After(Millis{2000}).Click(10, 10, 2);
  EXPECT_FALSE(t.Once({Screen::QuickEntry}));
  EXPECT_EQ(t.p.test.currentGroup, 7);
  t.Script().Press(10, 10, 1).Press(10, 10, 3).Release(10, 10);
  EXPECT_FALSE(t.Once({Screen::QuickEntry}));
  EXPECT_EQ(t.p.test.currentGroup, 7);
}

TEST(QuickEntry, HelpAndBack) {
  Taker t({}, "QE");
  t.Mark(5, 2);
  OnQuickGroup(t, 5);
  t.Script().Click(18, 19);  // "(I)nstructions"
  EXPECT_FALSE(t.Once({Screen::QuickEntry}));
  EXPECT_EQ(t.Row(8, 8, 68), "(S)kip -------- Proceed To Next Group {No Number(s) Selected}");
  EXPECT_EQ(t.Row(18, 8, 55), "                press (C)ontinue or [ENTER] key.");
  EXPECT_EQ(t.Row(20, 19, 60), " Press Any Key Or Mouse Button When Ready ");
  // The key that ends the help is no command.
  t.Script().Key("S");
  EXPECT_FALSE(t.Once({Screen::QuickEntry}));
  EXPECT_EQ(t.p.test.currentGroup, 5);
  EXPECT_EQ(t.Row(22, 5, 18), "Mouse Buttons:");
  EXPECT_EQ(t.Row(8, 32, 37), "║ 2 ║█");
}

// Switching the mode in the Configure submenu mid-test: the word-group screen shows the
// words of the group quick entry was on, with its marks.
TEST(QuickEntry, SwitchingTheModeKeepsWordsAndMarksTogether) {
  Taker t({}, "QE");
  t.Mark(9, 3);
  OnQuickGroup(t, 9);
  t.Script().Key("M").Key("C").Key("Q").Key("M").Key("B");
  bool busySeen = false;
  t.m.console.onPresent = [&](const TextScreen& s, Millis) {
    busySeen = busySeen || s.RowText(2, 24, 30) == "WORKING";
  };
  EXPECT_FALSE(t.Run({Screen::QuickEntry}));
  EXPECT_TRUE(busySeen);
  EXPECT_EQ(t.p.shell.lastWaitMap, 3);
  EXPECT_EQ(t.p.test.currentGroup, 9);
  EXPECT_EQ(t.Row(10, 33, 46), "**** Practical");
  // and on from there, in step with the file
  t.Script().Key("C");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  EXPECT_EQ(t.p.test.currentGroup, 10);
  EXPECT_EQ(t.Row(6, 38, 48), "Cooperative");

  // Back to quick entry on group 10 and on to group 14, then to the word-group screen again.
  t.Script().Key("M").Key("C").Key("Q").Key("M").Key("B").Key("S").Key("S").Key("S").Key("S");
  t.Script().Key("M").Key("C").Key("Q").Key("M").Key("B");
  EXPECT_FALSE(t.Run({Screen::WordGroupLoop, kWaitGroupKey}));
  EXPECT_EQ(t.p.test.currentGroup, 14);
  EXPECT_EQ(t.Row(6, 38, 47), "Persuasive");
}

}  // namespace
}  // namespace temprix
