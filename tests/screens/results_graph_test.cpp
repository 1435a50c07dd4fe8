// The score graph screen on the headless machine: bars, counts, totals, ranks, the verdict
// or the tie notice, its colours, its two entries and the silent scoring for the score sheet.
#include <gtest/gtest.h>

#include "core/config/configuration.h"
#include "core/scoring/score_summary.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/results/results_screen.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"
#include "ui/frame.h"
#include "ui/mouse.h"

namespace temprix {
namespace {

using testing::ScriptEnded;
using testing::TestMachine;

// A program past its start-up, on the headless machine.
struct Session {
  // The machine comes before the program because `p` is built from `m.host`. Members are destroyed
  // in reverse order, so the program goes first while its host still exists.
  TestMachine m;
  Program p{m.host};
  // Stands in for the start-up screens, which never run here. The configuration is set before the
  // frame is drawn, so a test that changes the frame's colours afterwards has to draw it again.
  Session() {
    p.config = DefaultConfiguration();
    p.scope = ErrorScope::General;
    DetectMouse(p);
    DrawMainFrame(p, p.test);
  }
  // Runs from `first` until the program waits for input the script does not give.
  void Run(Next first) {
    // Running out of script is the normal way for a run to end. The exception is swallowed here so
    // that the program's state and the picture on the screen stay as they were at the wait and can
    // be examined.
    try {
      RunScreens(p, first);
    } catch (const ScriptEnded&) {
    }
  }
};

void MarkWordOfEveryGroup(TestRecord& t, int word) {
  for (int g = 1; g <= kGroups; ++g) t.selected[g][word] = 1;
}

void MarkTemperamentEverywhere(TestRecord& t, int temperament) {
  // The word that stands for a temperament differs from group to group, so its index is looked up
  // for each one. All 40 marks then count for the same temperament, 20 in each of the two count
  // columns.
  for (int g = 1; g <= kGroups; ++g) t.selected[g][AnswerKey(g, temperament)] = 1;
}

TEST(ScoreGraph, FirstWordOfEveryGroup) {
  Session s;
  // The four totals are 11, 4, 12 and 13, which add up to 40, one mark for each group. A bar is
  // its share of 30 cells with the fraction dropped: 11 * 30 / 40 = 8.25 gives 8, and 13 gives
  // 9.75 and so 9, the same length as the bar for 12.
  MarkWordOfEveryGroup(s.p.test, 1);
  s.p.test.currentGroup = 40;
  s.Run({Screen::ShowResults, kResultsCompute});
  EXPECT_EQ(s.p.test.testComplete, 1);
  EXPECT_EQ(s.m.Picture(6, 5, 22, 76),
            "╔═════════════════════════════════════════════════════════════════════╗ \n"
            "║                                                S    W   Total  Rank ║█\n"
            "║ SANGUINE     ████████░░░░░░░░░░░░░░░░░░░░░░    5    6    11     3   ║█\n"
            "║                                                                     ║█\n"
            "║ CHOLERIC     ███░░░░░░░░░░░░░░░░░░░░░░░░░░░    2    2     4     4   ║█\n"
            "║                                                                     ║█\n"
            "║ MELANCHOLY   █████████░░░░░░░░░░░░░░░░░░░░░    7    5    12     2   ║█\n"
            "║                                                                     ║█\n"
            "║ PHLEGMATIC   █████████░░░░░░░░░░░░░░░░░░░░░    6    7    13     1   ║█\n"
            "║              0          Percent          100                        ║█\n"
            "║                                                                     ║█\n"
            "║                                                                     ║█\n"
            "║           Your Major Personality Profile Is - PHLEGMATIC            ║█\n"
            "║                                                                     ║█\n"
            "║                            The WATCHER                              ║█\n"
            "╚═════════════════════════════════════════════════════════════════════╝█\n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n");
  EXPECT_EQ(s.m.Row(20, 34, 36), "The");
  EXPECT_EQ(s.m.Row(23, 18, 60), " Press Any Key Or Mouse Button To Continue ");
  EXPECT_EQ(s.m.Row(2, 27, 45), "PERSONALITY TEMPRIX");
}

// The inside of the box on one row (columns 6 to 74) with `text` from column `col`.
std::string Inside(int col, const std::string& text) {
  // `col` must be 6 or more, since a negative count would become a huge size. The padding to 69
  // counts bytes, so `text` has to be plain ASCII. Column 19, for example, puts 13 spaces before
  // the text.
  std::string row = std::string(col - 6, ' ') + text;
  row.resize(69, ' ');
  return row;
}

std::string Repeat(const std::string& glyph, int n) {
  // The block glyphs take several bytes in UTF-8, so the string constructor that repeats a single
  // char cannot build a bar.
  std::string s;
  for (int i = 0; i < n; ++i) s += glyph;
  return s;
}

TEST(ScoreGraph, VerdictAndBarsForTheEdgeCases) {
  const std::string tie1 = Inside(19, "You Have A Tied Score For First And Second");
  const std::string tie2 = Inside(19, "       Be Sure To Read Both Profiles");
  const std::string none = Inside(6, "");
  // In the tie, two temperaments have one mark each out of two, so each bar is 1 * 30 / 2 = 15
  // cells, and equal totals still get the different ranks 1 and 2. With no marks the grand total
  // is zero: the bars stay empty, ranks are still given, and four equal zeros count as a tie.
  struct Case {
    const char* name;
    void (*mark)(TestRecord&);
    std::string row8, row10;  // columns 20-72: bar, counts and rank
    std::string row17, row18, row20;
  } cases[] = {
      {"a tie for first place", [](TestRecord& t) { t.selected[1][1] = t.selected[1][2] = 1; },
       Repeat("█", 15) + Repeat("░", 15) + "    1    0     1     1 ",
       Repeat("█", 15) + Repeat("░", 15) + "    1    0     1     2 ", tie1, tie2, none},
      {"every mark on one temperament", [](TestRecord& t) { MarkTemperamentEverywhere(t, 1); },
       Repeat("█", 30) + "   20   20    40     1 ", Repeat("░", 30) + "    0    0     0     2 ",
       none, Inside(17, "Your Major Personality Profile Is - SANGUINE"),
       Inside(17, "                 The TALKER")},
      {"no marks at all", [](TestRecord&) {}, Repeat("░", 30) + "    0    0     0     1 ",
       Repeat("░", 30) + "    0    0     0     2 ", tie1, tie2, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    c.mark(s.p.test);
    s.Run({Screen::ShowResults, kResultsCompute});
    EXPECT_EQ(s.m.Row(8, 20, 72), c.row8);
    EXPECT_EQ(s.m.Row(10, 20, 72), c.row10);
    EXPECT_EQ(s.m.Row(17, 6, 74), c.row17);
    EXPECT_EQ(s.m.Row(18, 6, 74), c.row18);
    EXPECT_EQ(s.m.Row(20, 6, 74), c.row20);
  }
}

TEST(ScoreGraph, BarsStandOneColourBelowTheText) {
  struct Case {
    double textColor;
    int barColor;
  } cases[] = {{14, 13}, {1, 0}, {0, 8}};
  // Colour 0 has no colour below it, so its bar is expected in 8 and not in -1.
  for (const auto& c : cases) {
    Session s;
    s.p.config.textColor = c.textColor;
    MarkWordOfEveryGroup(s.p.test, 1);
    s.Run({Screen::ShowResults, kResultsCompute});
    const TextScreen& screen = s.m.host.Screen();
    // Sanguine's 11 marks give a bar of 8 cells, so columns 20 and 27 are its two ends and column
    // 28 is the first shaded cell.
    EXPECT_EQ(screen.At(8, 20), (Cell{0xDB, static_cast<uint8_t>(c.barColor), 1}));
    EXPECT_EQ(screen.At(8, 27), (Cell{0xDB, static_cast<uint8_t>(c.barColor), 1}));
    // The shade beyond the bar, the counts and the verdict stand on the highlight colour.
    EXPECT_EQ(screen.At(8, 28), (Cell{0xB0, static_cast<uint8_t>(c.textColor), 3}));
    // The last digit of Phlegmatic's total, 13.
    EXPECT_EQ(screen.At(14, 65), (Cell{'3', static_cast<uint8_t>(c.textColor), 3}));
    EXPECT_EQ(screen.At(23, 19), (Cell{'P', static_cast<uint8_t>(c.textColor), 1}));
  }
}

TEST(ScoreGraph, WithColourDisabledTheSameScreenInTheConsoleColours) {
  Session coloured;
  MarkWordOfEveryGroup(coloured.p.test, 1);
  coloured.Run({Screen::ShowResults, kResultsCompute});
  Session plain;
  plain.p.config.textColor = kColorDisabled;
  plain.m.host.Screen().SetColor(7, 0);
  // The constructor has already drawn the frame in the default colours. Without this second
  // drawing, cells that the results screen does not touch would keep them and fail the check
  // below.
  DrawMainFrame(plain.p, plain.p.test);
  MarkWordOfEveryGroup(plain.p.test, 1);
  plain.Run({Screen::ShowResults, kResultsCompute});
  EXPECT_EQ(plain.m.Picture(5, 1, 23, 80), coloured.m.Picture(5, 1, 23, 80));
  const TextScreen& screen = plain.m.host.Screen();
  // Both colours are folded into one number, so a single assertion covers them: foreground 7 on
  // background 0 gives 56. It stops at the first cell that differs.
  for (int r = 1; r <= 23; ++r)
    for (int c = 1; c <= 80; ++c)
      ASSERT_EQ(screen.At(r, c).fg * 8 + screen.At(r, c).bg, 7 * 8) << r << "," << c;
}

TEST(ScoreGraph, ACompleteTestBegunAgainShowsTheScoresLastComputed) {
  Session s;
  MarkWordOfEveryGroup(s.p.test, 4);
  ComputeScores(s.p.test, s.p.scores);
  ScoreSummary computed = s.p.scores;
  // The marks in memory no longer match; the screen does not score them again.
  s.p.test.selected = {};
  // Set to 0 so that the check after the run can tell the two entries apart: the computing entry
  // sets this flag to 1, while the drawing entry must leave it alone. Scoring the cleared marks
  // again would also replace Sanguine's 17 with 0 and bring up the tie notice.
  s.p.test.testComplete = 0;
  s.Run({Screen::ShowResults, kResultsDraw});
  EXPECT_EQ(s.m.Row(8, 52, 72), "  9    8    17     1 ");
  EXPECT_EQ(s.m.Row(18, 17, 60), "Your Major Personality Profile Is - SANGUINE");
  EXPECT_EQ(s.p.test.testComplete, 0);
  EXPECT_EQ(s.p.scores.tally, computed.tally);
}

TEST(ScoreGraph, AnyKeyOrButtonRedrawsTheFrameAndShowsTheKeyPhrases) {
  for (bool click : {false, true}) {
    Session s;
    MarkWordOfEveryGroup(s.p.test, 1);
    // A position left from earlier browsing. Leaving the graph must put it back to 1, so that the
    // phrases open with the top-ranked temperament, here Phlegmatic with 13.
    s.p.scores.rankPosition = 3;
    if (click) {
      s.m.console.Click(3, 3, 2);
    } else {
      s.m.console.Key("q");
    }
    s.Run({Screen::ShowResults, kResultsCompute});
    EXPECT_EQ(s.p.shell.lastWaitMap, 9);
    EXPECT_EQ(s.p.scores.rankPosition, 1);
    EXPECT_EQ(s.m.Row(6, 13, 22), "PHLEGMATIC");
    EXPECT_EQ(s.m.Row(3, 5, 12), "Complete");
    // The prompt to press a key had been written over the bottom border from column 18, so border
    // glyphs there show that the frame was drawn again.
    EXPECT_EQ(s.m.Row(23, 1, 3), "╚══");
    EXPECT_EQ(s.m.Row(23, 18, 20), "═══");
  }
}

// A hand-edited test file may hold any number as a mark: the graph still keeps its bars
// inside their 30 cells and nothing overflows.
TEST(ScoreGraph, StrangeMarksFromAFileKeepTheBarsInPlace) {
  Session s;
  // Far beyond the range of an int, so a bar length has to be kept in bounds and cannot rest on a
  // plain conversion of the total.
  s.p.test.selected[1][1] = 1e30f;  // Sanguine
  s.p.test.selected[1][2] = -3;     // Choleric
  s.p.test.selected[21][3] = -1;    // Melancholy
  s.p.test.selected[2][4] = 0.5f;   // Phlegmatic
  s.Run({Screen::ShowResults, kResultsCompute});
  for (int t = 1; t <= 4; ++t) {
    EXPECT_GE(s.p.scores.barLength[t], 0);
    EXPECT_LE(s.p.scores.barLength[t], 30);
  }
  // The huge mark swamps the others, so Sanguine's share is practically the whole and fills all 30
  // cells. Melancholy's total is negative and must give an empty bar, not a negative length.
  EXPECT_EQ(s.m.Row(8, 20, 49), Repeat("█", 30));
  EXPECT_EQ(s.m.Row(12, 20, 49), Repeat("░", 30));
  EXPECT_EQ(s.m.Row(18, 17, 60), "Your Major Personality Profile Is - SANGUINE");
}

}  // namespace
}  // namespace temprix
