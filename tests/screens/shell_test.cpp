// The shell on the headless machine: start-up, frame, main menu, Configure submenu, help,
// errors and exit, driven by scripted keys and clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/screen_table.h"
#include "screens/temprix_main.h"
#include "screens/title/startup.h"
#include "tests/support/machine.h"
#include "ui/click_maps.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/line_input.h"
#include "ui/mouse.h"

namespace temprix {
namespace {

using testing::ScriptEnded;
using testing::TestMachine;

// Runs the whole program until it ends or waits for input the script does not give.
bool RunToEnd(TestMachine&, Program& p) {
  try {
    RunScreens(p, {Screen::StartUp});
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

// Runs the program with a script and returns the screen id of the wait it stopped in.
int StopsAt(TestMachine&, Program& p) {
  try {
    RunScreens(p, {Screen::StartUp});
  } catch (const ScriptEnded&) {
  }
  return p.shell.lastWaitMap;
}

// Clicks made while the title is up are lost when the mouse driver is reset after it.
constexpr Millis kPastTitle{2500};

const char* kFrame =
    "╔══════════════╦════════════════════════════════════════╦══════════╦══════════╗\n"
    "║ Word Group # ║          PERSONALITY TEMPRIX           ║   DATE   ║   TIME   ║\n"
    "║   0  of 40   ║   Name:                                ║06-15-2026║ TIME_NOW ║\n"
    "╠══════════════╩════════════════════════════════════════╩══════════╩══════════╣\n";

TEST(StatusPanel, ANameFromAFileNeverRunsOntoTheRowsBelow) {
  TestMachine m;
  Program p(m.host);
  DrawMainFrame(p, p.test);
  std::string row4 = m.Row(4);
  p.test.takerName = std::string(1000, 'N');
  UpdateStatusPanel(p, p.test);
  EXPECT_EQ(m.Row(3, 20, 80), "Name: " + std::string(55, 'N'));
  EXPECT_EQ(m.Row(4), row4);
}

TEST(StartUp, ShowsTheFrameAndTheFirstMainMenu) {
  TestMachine m;
  Program p(m.host);
  EXPECT_FALSE(RunToEnd(m, p));
  std::string frame = kFrame;
  frame.replace(frame.find("TIME_NOW"), 8, m.clock.Time());
  EXPECT_EQ(m.Picture(1, 1, 4, 79), frame);
  EXPECT_EQ(
      m.Row(23), "╚" + [] {
        std::string s;
        for (int i = 0; i < 77; ++i) s += "═";
        return s;
      }() + "╝ ");
  EXPECT_EQ(m.Picture(5, 21, 18, 56),
            "╔═════════════════════════════════╗ \n"
            "║        (B)egin Test             ║█\n"
            "╟─────────────────────────────────╢█\n"
            "║        (S)ave File              ║█\n"
            "╟─────────────────────────────────╢█\n"
            "║        (G)et File               ║█\n"
            "╟─────────────────────────────────╢█\n"
            "║        (C)onfigure Program      ║█\n"
            "╟─────────────────────────────────╢█\n"
            "║        (P)rint                  ║█\n"
            "╟─────────────────────────────────╢█\n"
            "║        (E)xit Program           ║█\n"
            "╚═════════════════════════════════╝█\n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n");
  EXPECT_EQ(m.Picture(19, 30, 22, 47),
            "┌──────────────┐  \n"
            "│(I)nstructions│█ \n"
            "└──────────────┘█ \n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ \n");
  // Colours: text 14 on back 1, boxes on highlight 3, shadows black, the hint blinking.
  const TextScreen& s = m.host.Screen();
  EXPECT_EQ(s.At(1, 1), (Cell{0xC9, 14, 1}));
  EXPECT_EQ(s.At(6, 30), (Cell{'(', 14, 3}));
  EXPECT_EQ(s.At(6, 56), (Cell{0xDB, 0, 3}));
  EXPECT_EQ(s.At(18, 23), (Cell{0xDF, 0, 1}));
  EXPECT_EQ(s.At(20, 31), (Cell{'(', 14 + 16, 3}));
  EXPECT_EQ(s.At(20, 47).ch, ' ');
  EXPECT_EQ(s.Border(), 1);
}

TEST(StartUp, StartHintFormsAndOnlyOnce) {
  TestMachine m;
  // Any value but exactly "NO" asks for the pointer text.
  m.WriteFile("TEMPRIX.CFG",
              "DATA\\\r\n14\r\n1\r\n3\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nno\r\n");
  Program p(m.host);
  EXPECT_EQ(StopsAt(m, p), 1);
  EXPECT_EQ(m.Row(20, 47, 62), " <── Start Here!");
  EXPECT_EQ(m.host.Screen().At(20, 48).fg, 14 + 16);
  EXPECT_EQ(m.host.Screen().At(20, 31).fg, 14);
  // Help and back: the second drawing of the menu has no hint at all.
  m.console.Key("I").Key("C");
  try {
    RunScreens(p, {Screen::MainMenu});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(m.Row(20, 47, 62), std::string(16, ' '));
  EXPECT_EQ(m.host.Screen().At(20, 31).fg, 14);
}

TEST(StartUp, QuickEntrySwitchFromTheCommandLineTail) {
  struct Case {
    const char* tail;
    bool on;
  } cases[] = {{"qe", true},   {"QE", true}, {"  xQe", true},
               {"QE ", false}, {"", false},  {"E", false}};
  for (const auto& c : cases) EXPECT_EQ(TailAsksForQuickEntry(c.tail), c.on) << c.tail;
}

TEST(StartUp, MissingWordFileStopsWithTheMessage) {
  TestMachine m(DisplayCaps{}, false);
  EXPECT_EQ(RunTemprix(m.host, ""), 0);
  const TextScreen& s = m.host.Screen();
  for (int r = 1; r <= 25; ++r) {
    std::string expected(80, ' ');
    if (r == 12) expected.replace(14, 50, "ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY");
    EXPECT_EQ(s.RowText(r), expected) << "row " << r;
  }
  EXPECT_EQ(s.CursorRow(), 20);
  EXPECT_EQ(s.CursorCol(), 1);
}

TEST(StartUp, TitleFallbackBoxIsHeldTwoSecondsAndKeysStayQueued) {
  TestMachine m;
  Program p(m.host);
  // "E" typed during the title pause reaches the main menu and ends the program.
  m.console.Key("E");
  EXPECT_TRUE(RunToEnd(m, p));
  EXPECT_GE(m.clock.Now().count(), 2000);
}

TEST(Colours, DisabledByTheFileKeepsTheConsoleColours) {
  TestMachine m;
  m.WriteFile("TEMPRIX.CFG",
              "DATA\\\r\n100\r\n4\r\n5\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n");
  Program p(m.host);
  EXPECT_FALSE(RunToEnd(m, p));
  const TextScreen& s = m.host.Screen();
  // The title left yellow on blue; nothing changed it since, and nothing blinks.
  for (int r = 1; r <= 23; ++r)
    for (int c = 1; c <= 79; ++c)
      ASSERT_EQ(s.At(r, c).fg * 8 + s.At(r, c).bg, 14 * 8 + 1) << r << "," << c;
  EXPECT_EQ(m.Row(6, 56, 56), "█");
  EXPECT_EQ(m.Row(18, 23, 24), "▀▀");
}

TEST(Colours, ADisplayThatRefusesColourStillShowsEverything) {
  TestMachine m({false, false, true, false});
  Program p(m.host);
  EXPECT_FALSE(RunToEnd(m, p));
  EXPECT_EQ(p.config.textColor, kColorDisabled);
  EXPECT_EQ(m.Row(20, 31, 44), "(I)nstructions");
  EXPECT_EQ(m.host.Screen().At(20, 31), (Cell{'(', 7, 0}));
  EXPECT_EQ(p.shell.mousePresent, 0);
}

TEST(Colours, AColourTheDisplayCannotShowSwitchesColourOffInsteadOfFailing) {
  // A highlight above 7 is refused by the first box; a blinking text colour is refused when
  // the start hint makes it blink again. Neither may end in an endless file error.
  const char* items[] = {"14\r\n1\r\n9", "20\r\n1\r\n3"};
  for (const char* colours : items) {
    TestMachine m;
    m.WriteFile("TEMPRIX.CFG", std::string("DATA\\\r\n") + colours +
                                   "\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n");
    Program p(m.host);
    EXPECT_EQ(StopsAt(m, p), 1) << colours;
    EXPECT_EQ(p.config.textColor, kColorDisabled) << colours;
    EXPECT_EQ(m.Row(2, 27, 45), "PERSONALITY TEMPRIX") << colours;
    EXPECT_EQ(m.Row(6, 30, 41), "(B)egin Test") << colours;
    EXPECT_EQ(m.Row(20, 31, 44), "(I)nstructions") << colours;
    EXPECT_TRUE(m.sound.played.empty()) << colours;
  }
}

TEST(MainMenu, ItemStatesFollowTheTest) {
  struct Case {
    float group, complete;
    std::string first;
    bool score, newTest;
  } cases[] = {
      {0, 0, "  (B)egin Test            ", false, false},
      {0, 1, "  (B)egin Test            ", false, false},
      {7, 0, "  (B)egin / Continue Test ", false, true},
      {7, 1, "  (B)egin Test            ", true, true},
  };
  for (const auto& c : cases) {
    TestMachine m;
    Program p(m.host);
    m.console.Key("N");  // any key: nothing redrawn
    try {
      RunScreens(p, {Screen::StartUp});
    } catch (const ScriptEnded&) {
    }
    p.test.currentGroup = c.group;
    p.test.testComplete = c.complete;
    m.console.Key("Z");
    try {
      RunScreens(p, {Screen::MainMenu});
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(m.Row(6, 28, 53), c.first);
    EXPECT_EQ(m.Row(8, 7, 13) == "sco(R)e", c.score);
    EXPECT_EQ(m.Row(8, 63, 72) == "(N)ew test", c.newTest);
    EXPECT_EQ(p.shell.scoreItemShown, c.score ? 1 : 0);
    EXPECT_EQ(p.shell.newTestItemShown, c.newTest ? 1 : 0);
  }
}

TEST(MainMenu, ClicksActLikeTheirKeys) {
  struct Case {
    int row, col;
    int screen;
  } cases[] = {
      {12, 22, 12}, {12, 54, 12}, {20, 31, 2},
      {20, 44, 2},  {8, 10, 1},  // where sco(R)e would be: not drawn, so nothing happens
      {12, 55, 1},               // the box edge is no area
  };
  for (const auto& c : cases) {
    TestMachine m;
    Program p(m.host);
    m.console.After(kPastTitle).Click(c.row, c.col);
    EXPECT_EQ(StopsAt(m, p), c.screen) << c.row << "," << c.col;
  }
  // A click that hits an area plays the click cue; one that misses plays nothing.
  TestMachine m;
  Program p(m.host);
  m.console.After(kPastTitle).Click(12, 30);
  StopsAt(m, p);
  ASSERT_EQ(m.sound.played.size(), 3u);
  EXPECT_EQ(m.sound.played[0].tone, (Tone{1500, 0.1}));
}

TEST(Mouse, ClickMapsOfAllScreens) {
  TestMachine m;
  Program p(m.host);
  struct Case {
    int map, row, col;
    const char* key;  // "" = no area
  } cases[] = {
      {1, 20, 31, "I"},  {1, 20, 45, ""},   {1, 6, 22, "B"},   {1, 16, 54, "E"},  {1, 7, 30, ""},
      {1, 8, 6, ""},     {1, 8, 73, ""},    {2, 20, 56, "C"},  {2, 20, 70, ""},   {3, 7, 64, "H"},
      {3, 16, 29, "C"},  {3, 16, 50, "D"},  {3, 20, 12, "S"},  {3, 20, 43, "L"},  {3, 20, 68, "M"},
      {3, 7, 5, "I"},    {3, 6, 24, "1"},   {3, 12, 57, "4"},  {3, 11, 40, ""},   {4, 14, 34, "Y"},
      {4, 14, 45, "N"},  {4, 14, 40, ""},   {5, 16, 36, "Y"},  {5, 16, 43, "N"},  {6, 18, 32, "Y"},
      {6, 18, 46, "N"},  {7, 11, 19, "F"},  {7, 13, 61, "P"},  {7, 14, 30, "P"},  {7, 16, 40, "R"},
      {7, 9, 5, "H"},    {7, 15, 40, ""},   {8, 14, 31, "Y"},  {8, 14, 42, "N"},  {8, 14, 36, ""},
      {9, 17, 11, "S"},  {9, 17, 25, "GO"}, {9, 3, 3, "GO"},   {10, 20, 44, "C"}, {10, 19, 40, ""},
      {11, 7, 22, "1"},  {11, 9, 36, "2"},  {11, 8, 42, "3"},  {11, 9, 56, "4"},  {11, 8, 27, ""},
      {11, 12, 32, "C"}, {11, 13, 45, "C"}, {11, 18, 6, "I"},  {11, 18, 29, "S"}, {11, 18, 53, "L"},
      {11, 18, 70, "M"}, {11, 18, 25, ""},  {12, 10, 30, "S"}, {12, 12, 50, "Q"}, {12, 14, 40, "R"},
      {12, 16, 30, "M"}, {12, 11, 40, ""},  {13, 18, 32, "Y"}, {13, 18, 46, "N"}, {13, 17, 35, ""},
  };
  for (const auto& c : cases) {
    auto hit = LookUpClick(p, static_cast<ClickMap>(c.map), c.row, c.col);
    EXPECT_EQ(hit ? hit->key : "", c.key) << c.map << ": " << c.row << "," << c.col;
    if (hit) {
      EXPECT_EQ(hit->cue, hit->key != "GO") << c.map << ": " << c.row << "," << c.col;
    }
  }
  // The main menu's extra buttons count only while they are drawn.
  p.shell.scoreItemShown = p.shell.newTestItemShown = 1;
  EXPECT_EQ(LookUpClick(p, kMainMenuMap, 8, 6)->key, "R");
  EXPECT_EQ(LookUpClick(p, kMainMenuMap, 8, 73)->key, "N");
}

TEST(Mouse, RightButtonIsEnterAndBothAreEsc) {
  TestMachine m;
  Program p(m.host);
  // Help screen; the right button (Enter) leaves it, without a cue.
  m.console.Key("I").After(kPastTitle).Click(10, 10, 2);
  EXPECT_EQ(StopsAt(m, p), 1);
  EXPECT_TRUE(m.sound.played.empty());
  TestMachine m2;
  Program p2(m2.host);
  // Configure submenu; left and right together (Esc) go back to the main menu.
  m2.console.Key("C").After(kPastTitle).Press(10, 10, 1).Press(10, 10, 3).Release(10, 10);
  EXPECT_EQ(StopsAt(m2, p2), 1);
}

// A right or a both-buttons click gives its key at the press; its release is no click, on
// this screen or the next one, however long the button is held. Row 10, column 40 is the
// main menu's (G)et a test.
TEST(Mouse, TheReleaseOfARightOrBothButtonsClickIsNoClickOnTheNextScreen) {
  using Script = std::function<void(testing::ScriptedConsole&, Millis)>;
  struct Case {
    const char* what;
    Script click;
  } cases[] = {
      {"right on help",
       [](auto& s, Millis hold) {
         s.Key("I").After(kPastTitle).Press(10, 40, 2).After(hold).Release(10, 40);
       }},
      {"both on configure, left up first",
       [](auto& s, Millis hold) {
         s.Key("C")
             .After(kPastTitle)
             .Press(10, 40, 1)
             .Press(10, 40, 3)
             .After(hold)
             .Press(10, 40, 2)
             .Release(10, 40);
       }},
      {"both on configure, right up first",
       [](auto& s, Millis hold) {
         s.Key("C")
             .After(kPastTitle)
             .Press(10, 40, 1)
             .Press(10, 40, 3)
             .After(hold)
             .Press(10, 40, 1)
             .Release(10, 40);
       }},
  };
  auto loading = [](const TestMachine& m) {
    return m.Picture(1, 1, 24, 80).find("FILE LOADING") != std::string::npos;
  };
  for (const auto& c : cases) {
    for (Millis hold : {Millis{0}, Millis{80}, Millis{300}}) {
      SCOPED_TRACE(::testing::Message() << c.what << ", held " << hold.count() << " ms");
      TestMachine m;
      Program p(m.host);
      c.click(m.console, hold);
      EXPECT_EQ(StopsAt(m, p), 1);
      EXPECT_FALSE(loading(m));
      EXPECT_EQ(p.shell.soundSetting, SoundSwitch::On);
    }
  }
  // Holding the right button gives Enter to each wait that sees it: the help screen's Enter,
  // then the main menu's, which opens nothing.
  TestMachine m;
  Program p(m.host);
  m.console.Key("I").After(kPastTitle).Press(10, 40, 2).After(Millis{300});
  EXPECT_EQ(StopsAt(m, p), 1);
  EXPECT_FALSE(loading(m));
  // A left click still picks what its release lies on.
  TestMachine m2;
  Program p2(m2.host);
  m2.console.After(kPastTitle).Press(10, 40, 1).After(Millis{300}).Release(10, 40);
  StopsAt(m2, p2);
  EXPECT_TRUE(loading(m2));
}

// A press and its release that reach the program in one read (a quick tap, a slow link, a
// click while the screen is drawn) are the same click as a slow one, on every click map.
TEST(Mouse, QuickClicksAreClicksOfTheirButtonOnEveryMap) {
  struct Case {
    int map, row, col, button;
    const char* key;
  } cases[] = {
      {1, 16, 30, 1, "E"},  {1, 16, 30, 2, "\r"}, {1, 16, 30, 3, "\x1b"}, {2, 20, 56, 1, "C"},
      {3, 6, 30, 1, "1"},   {3, 6, 30, 2, "\r"},  {3, 12, 57, 3, "\x1b"}, {4, 14, 34, 1, "Y"},
      {5, 16, 43, 1, "N"},  {6, 18, 32, 2, "\r"}, {6, 18, 46, 1, "N"},    {7, 11, 19, 1, "F"},
      {8, 14, 42, 1, "N"},  {9, 3, 3, 1, "GO"},   {9, 17, 11, 2, "\r"},   {10, 20, 44, 1, "C"},
      {11, 18, 70, 1, "M"}, {12, 10, 30, 1, "S"}, {12, 10, 30, 2, "\r"},  {13, 18, 32, 1, "Y"},
      {1, 7, 30, 1, "Z"},  // no area: the wait goes on to the key after it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "map " << c.map << " at " << c.row << "," << c.col << " button " << c.button);
    TestMachine m;
    Program p(m.host);
    DetectMouse(p);
    m.console.QuickClick(c.row, c.col, c.button).Key("Z");
    EXPECT_EQ(WaitForInput(p, static_cast<ClickMap>(c.map)).text, c.key);
  }
}

TEST(Mouse, AQuickRightClickOnExitIsEnterNotExit) {
  TestMachine m;
  Program p(m.host);
  m.console.After(kPastTitle).QuickClick(16, 30, 2);
  EXPECT_FALSE(RunToEnd(m, p));
  EXPECT_EQ(p.shell.lastWaitMap, 1);
}

// A wait takes a key the moment it arrives, also one that came while the mouse was polled:
// no sleep to the clock's next second, no millisecond per key.
TEST(Input, KeysAreTakenTheMomentTheyArrive) {
  using Wait = Key (*)(ScreenContext);
  constexpr auto kMainMenuWait = [](ScreenContext ui) { return WaitForInput(ui, kMainMenuMap); };
  struct Case {
    const char* name;
    Wait wait;
  } cases[] = {{"WaitForInput", kMainMenuWait}, {"WaitAnyKeyOrButton", WaitAnyKeyOrButton}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine m;
    Program p(m.host);
    DetectMouse(p);
    m.console.Key("x");
    Millis before = m.clock.Now();
    EXPECT_EQ(c.wait(p).text.size(), 1u);
    EXPECT_EQ(m.clock.Now(), before);

    // Two hundred keys in one read, as fast as a terminal sends them: all handled at once.
    m.console.TypeAtOnce(std::string(200, 'k'));
    for (int i = 0; i < 200; ++i) c.wait(p);
    EXPECT_EQ(m.clock.Now(), before);
    EXPECT_TRUE(m.host.Keys().Empty());
  }
}

TEST(ConfigureMenu, SwitchesAndWayBack) {
  TestMachine m;
  Program p(m.host, "QE");
  m.console.Key("C");
  EXPECT_EQ(StopsAt(m, p), 12);
  EXPECT_EQ(m.Picture(9, 29, 17, 51),
            "╔═════════════════════╗\n"
            "║    (S)ound is: ON   ║\n"
            "╟─────────────────────╢\n"
            "║ (Q)uick Entry: ON   ║\n"
            "╟─────────────────────╢\n"
            "║ (R)un SETUP Program ║\n"
            "╟─────────────────────╢\n"
            "║    To (M)ain Menu   ║\n"
            "╚═════════════════════╝\n");
  m.console.Key("s").Key("q");
  try {
    RunScreens(p, {Screen::ConfigureMenuWait});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(p.shell.soundSetting, SoundSwitch::Off);
  EXPECT_EQ(p.shell.quickEntryArg, 0);
  EXPECT_EQ(m.Row(10, 30, 50), "    (S)ound is: OFF  ");
  EXPECT_EQ(m.Row(12, 30, 50), " (Q)uick Entry: OFF  ");
  m.console.Click(10, 40);  // back to ON by the mouse
  m.console.Key("M");
  try {
    RunScreens(p, {Screen::ConfigureMenuWait});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(p.shell.soundSetting, SoundSwitch::On);
  EXPECT_EQ(p.shell.lastWaitMap, 1);
}

TEST(ConfigureMenu, SetupThatCannotRunAndTheUnsavedNotice) {
  TestMachine m;
  Program p(m.host);
  m.console.Key("C").Key("R");
  EXPECT_EQ(StopsAt(m, p), 12);
  EXPECT_EQ(m.Row(21, 15, 66), "SORRY - You Will Need To Exit TEMPRIX To Run SETUP !");

  TestMachine m2;
  Program p2(m2.host);
  m2.console.Key("C");
  StopsAt(m2, p2);
  p2.testUnsaved = 1;
  m2.console.Key("R");
  try {
    RunScreens(p2, {Screen::ConfigureMenuWait});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(m2.Row(12, 17, 63), "YOU MUST SAVE THE TEST PRIOR TO CHANGING SETUP!");
  EXPECT_EQ(m2.Row(14, 17, 60), "  Press Any Key Or Mouse Button To Continue ");
  ASSERT_EQ(m2.sound.played.size(), 3u);
  EXPECT_EQ(m2.sound.played[0].tone, (Tone{100, 0.8}));
  m2.console.Click(3, 3, 4);  // any button, even outside the work area
  try {
    RunScreens(p2, {Screen::RunSetup});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(p2.shell.lastWaitMap, 1);
}

TEST(ConfigureMenu, SetupRunsAndItsNewColoursApply) {
  TestMachine m;
  // A stand-in SETUP that changes nothing: TEMPRIX reads the file again and starts afresh.
  std::filesystem::create_symlink("/bin/true", m.dir.Path() / "setup");
  m.WriteFile("TEMPRIX.CFG",
              "DATA\\\r\n15\r\n4\r\n2\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n");
  Program p(m.host);
  m.console.Key("C");
  StopsAt(m, p);
  p.test.takerName = "KEPT?";
  p.test.currentGroup = 9;
  m.WriteFile("TEMPRIX.CFG",
              "DATA\\\r\n10\r\n0\r\n7\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n");
  m.console.Key("R");
  try {
    RunScreens(p, {Screen::ConfigureMenuWait});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(m.console.releases, 1);
  EXPECT_EQ(m.console.reclaims, 1);
  EXPECT_EQ(p.shell.lastWaitMap, 1);
  EXPECT_EQ(p.test.currentGroup, 0);
  EXPECT_EQ(p.test.takerName, "");
  EXPECT_EQ(m.host.Screen().At(1, 1), (Cell{0xC9, 10, 0}));
  EXPECT_EQ(m.host.Screen().At(6, 30).bg, 7);
}

TEST(ConfigureMenu, SetupThatLeavesNoReadableFileKeepsTheTestAndTakesTheDefaults) {
  TestMachine m;
  std::filesystem::create_symlink("/bin/true", m.dir.Path() / "setup");
  m.WriteFile("TEMPRIX.CFG",
              "DATA\\\r\n15\r\n4\r\n2\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n");
  Program p(m.host);
  m.console.Key("C");
  StopsAt(m, p);
  p.test.takerName = "KEPT";
  p.test.currentGroup = 9;
  p.fileBaseName = "KEPT";
  m.WriteFile("TEMPRIX.CFG", "DATA\\\r\n15\r\n");  // short: every item takes its default
  m.console.Key("R");
  try {
    RunScreens(p, {Screen::ConfigureMenuWait});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(p.shell.lastWaitMap, 1);
  EXPECT_EQ(p.config, DefaultConfiguration());
  // Start-up goes on from its colour step: frame and menu in the default colours, the test
  // record as it was.
  EXPECT_EQ(p.test.currentGroup, 9);
  EXPECT_EQ(p.test.takerName, "KEPT");
  EXPECT_EQ(p.fileBaseName, "KEPT");
  EXPECT_EQ(m.Row(3, 4, 15), " 9  of 40   ");
  EXPECT_EQ(m.Row(3, 20, 29), "Name: KEPT");
  EXPECT_EQ(m.Row(6, 28, 53), "  (B)egin / Continue Test ");
  EXPECT_EQ(m.host.Screen().At(1, 1), (Cell{0xC9, 14, 1}));
  EXPECT_EQ(m.host.Screen().At(6, 30).bg, 3);
  EXPECT_EQ(m.host.Screen().Border(), 1);
}

TEST(HelpScreen, TextAndKeys) {
  TestMachine m;
  Program p(m.host);
  m.console.Key("I").Key("X").Key("\0H");
  EXPECT_EQ(StopsAt(m, p), 2);
  EXPECT_EQ(m.Row(5, 4, 74),
            "(B)egin Test -        To start or continue the test select this option.");
  EXPECT_EQ(m.Row(17, 23, 33), "that group.");
  EXPECT_EQ(m.Row(22, 4, 41), "      Right Mouse Button = (C)ontinue ");
  EXPECT_EQ(m.Row(20, 58, 67), "(C)ontinue");
  m.console.Click(20, 60);
  try {
    RunScreens(p, {Screen::HelpScreen});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(p.shell.lastWaitMap, 1);
}

TEST(Errors, AFileErrorShowsTheMessageThenTheMenu) {
  TestMachine m;
  Program p(m.host);
  StopsAt(m, p);
  // The word file vanishes; a new test cannot reopen it.
  std::filesystem::remove(m.dir.Path() / "TEMPRIX.DAT");
  p.test.currentGroup = 3;
  m.console.Key("N");
  Millis before = m.clock.Now();
  try {
    RunScreens(p, {Screen::MainMenu});
  } catch (const ScriptEnded&) {
  }
  ASSERT_GE(m.sound.played.size(), 3u);
  EXPECT_EQ(m.sound.played[0].tone, (Tone{2000, 0.2}));
  EXPECT_GE((m.sound.played[0].at - before).count(), 0);
  EXPECT_EQ(p.shell.lastWaitMap, 1);
  // The title cell stays blank after the message.
  EXPECT_EQ(m.Row(2, 17, 56), std::string(40, ' '));
}

TEST(Errors, TheMessageBlinksForThreeSecondsSilentlyWhenSoundIsOff) {
  TestMachine m;
  Program p(m.host);
  StopsAt(m, p);
  std::filesystem::remove(m.dir.Path() / "TEMPRIX.DAT");
  p.shell.soundSetting = SoundSwitch::Off;
  p.test.currentGroup = 2;
  Millis shownAt{-1}, goneAt{-1};
  m.console.onPresent = [&](const TextScreen& s, Millis now) {
    std::string title = s.RowText(2, 26, 45);
    if (title == "FILE LOCATION ERROR " && shownAt.count() < 0) {
      shownAt = now;
      EXPECT_EQ(s.At(2, 26).fg, 14 + 16);
    }
    if (shownAt.count() >= 0 && goneAt.count() < 0 && title != "FILE LOCATION ERROR ") goneAt = now;
  };
  m.console.Key("N");
  try {
    RunScreens(p, {Screen::MainMenu});
  } catch (const ScriptEnded&) {
  }
  EXPECT_GE(shownAt.count(), 0);
  EXPECT_EQ((goneAt - shownAt).count(), 3000);
  EXPECT_TRUE(m.sound.played.empty());
}

TEST(Exit, LeavesTheFrameWithTheCursorBelowIt) {
  TestMachine m;
  Program p(m.host);
  m.console.Key("e");
  EXPECT_TRUE(RunToEnd(m, p));
  EXPECT_EQ(m.Row(1, 1, 1), "╔");
  EXPECT_EQ(m.Row(6, 2, 78), std::string(77, ' '));
  EXPECT_EQ(m.host.Screen().CursorRow(), 23);
  EXPECT_EQ(m.host.Screen().CursorCol(), 2);
}

TEST(LineInput, OneItemPerLineAndRedoFromStartOnTheNextRow) {
  struct Case {
    const char* typed;
    bool taken;
    const char* item;
  } cases[] = {
      {"  Smith  ", true, "Smith"},
      {"\"Smith, John\"", true, "Smith, John"},
      {"\"  quoted  \"", true, "  quoted  "},
      {"\"open", true, "open"},
      {"", true, ""},
      {"a,b", false, ""},
      {"a,", false, ""},
      {"\"a\",b", false, ""},
      {",", false, ""},
      {"\"a,b\" ", true, "a,b"},
  };
  for (const auto& c : cases) {
    std::string item;
    EXPECT_EQ(ParseInputLine(c.typed, item), c.taken) << c.typed;
    if (c.taken) {
      EXPECT_EQ(item, c.item) << c.typed;
    }
  }

  TestMachine m;
  Program p(m.host);
  m.console.Type("a,b").Enter().Type("  x  ").Enter();
  m.host.Screen().Locate(10, 5);
  EXPECT_EQ(InputItem(p, "Name: ", 30), "x");
  EXPECT_EQ(m.Row(10, 5, 15), "Name: ? a,b");
  EXPECT_EQ(m.Row(11, 1, 16), "Redo from start ");
  EXPECT_EQ(m.Row(12, 1, 13), "Name: ?   x  ");
  EXPECT_EQ(m.host.Screen().CursorRow(), 13);
  EXPECT_EQ(m.host.Screen().CursorCol(), 1);
}

// The line entries read only the keyboard: a click in the middle of typing, however it
// comes, changes nothing, and the keys after it are taken.
TEST(LineInput, AClickWhileTypingChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(testing::ScriptedConsole&)> click;
  } cases[] = {
      {"a quick left click", [](auto& c) { c.QuickClick(12, 10); }},
      {"a slow left click", [](auto& c) { c.Click(12, 10); }},
      {"a press alone", [](auto& c) { c.Press(12, 10, 1); }},
      {"a release alone", [](auto& c) { c.Release(12, 10); }},
      {"a quick right click", [](auto& c) { c.QuickClick(12, 10, 2); }},
      {"both buttons", [](auto& c) { c.Press(12, 10, 3).Release(12, 10); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine m;
    Program p(m.host);
    DetectMouse(p);
    m.console.Type("do");
    c.click(m.console);
    m.console.Type("ne").Enter();
    m.host.Screen().Locate(10, 5);
    EXPECT_EQ(InputItem(p, "File: ", 30), "done");
    EXPECT_EQ(m.Row(10, 5, 16), "File: ? done");
  }
}

TEST(Panel, TheClockTicksInTheInputWait) {
  TestMachine m;
  Program p(m.host);
  m.console.After(Millis(5000)).Key("Z");
  StopsAt(m, p);
  EXPECT_EQ(m.Row(3, 70, 77), m.clock.Time());
}

}  // namespace
}  // namespace temprix
