#include "screens/results/results_screen.h"

#include <algorithm>
#include <string>

#include "core/config/number_format.h"
#include "core/scoring/score_summary.h"
#include "program/program.h"
#include "program/recovery.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace temprix {

namespace {

constexpr int kBarColumn = 20;
constexpr int kBarCells = 30;
constexpr char kShade = '\xB0', kBlock = '\xDB';

// The graph row of temperament t: Sanguine 8, Choleric 10, Melancholy 12, Phlegmatic 14.
int GraphRow(int t) {
  return 6 + 2 * t;
}

std::string RightAligned(int value, size_t width) {
  std::string digits = std::to_string(value);
  return digits.size() < width ? std::string(width - digits.size(), ' ') + digits : digits;
}

// The bars stand one colour below the text colour. Black text has no colour below it, so
// its bars are drawn in dark grey, the nearest to black that still shows on a dark back.
int BarColor(Program& p) {
  int text = TextColor(p);
  return text > 0 ? text - 1 : 8;
}

void DrawGraphFrame(Program& p) {
  ClearWorkArea(p);
  DrawBox(p, 5, 6, 75, 21, 2);
  TextOnHighlight(p);
  WriteLineAt(p, 7, 13, std::string(41, ' ') + "S    W   Total  Rank");
  for (int t = 1; t <= kTemperaments; ++t) {
    std::string label(TemperamentName(kTemperamentCode[t]));
    label.resize(13, ' ');
    WriteLineAt(p, GraphRow(t), 7, label + std::string(kBarCells, kShade));
  }
  WriteLineAt(p, 15, 7, "             0          Percent          100");
}

void DrawBars(Program& p) {
  SetColors(p, BarColor(p), BackColor(p));
  for (int t = 1; t <= kTemperaments; ++t) {
    int cells = std::clamp(p.scores.barLength[t], 0, kBarCells);
    WriteAt(p, GraphRow(t), kBarColumn, std::string(cells, kBlock));
  }
  TextOnHighlight(p);
}

void DrawCounts(Program& p) {
  for (int t = 1; t <= kTemperaments; ++t) {
    const TemperamentTally& tally = p.scores.tally[t];
    WriteAt(p, GraphRow(t), 52, RightAligned(tally.strengths, 3));
    WriteAt(p, GraphRow(t), 57, RightAligned(tally.weaknesses, 3));
    WriteAt(p, GraphRow(t), 62, RightAligned(tally.total, 4));
    WriteLineAt(p, GraphRow(t), 70, FormatNumber(p.scores.rank[t]));
  }
}

void DrawVerdict(Program& p) {
  Verdict v = VerdictOf(p.scores);
  if (p.scores.Tied()) {
    WriteLineAt(p, 17, 19, v.majorLine);
    WriteLineAt(p, 18, 19, v.nicknameLine);
  } else {
    WriteLineAt(p, 18, 17, v.majorLine);
    WriteLineAt(p, 20, 17, v.nicknameLine);
  }
}

}  // namespace

Next ShowResults(Program& p, Entry entry) {
  if (entry != kResultsDraw) {
    ShowBusyIndicator(p);
    ScoreTest(p.test, p.scores);
    ShowPanelTitle(p);
  }
  DrawGraphFrame(p);
  DrawBars(p);
  DrawCounts(p);
  DrawVerdict(p);
  TextOnBack(p);
  // Over the frame's bottom line, which is drawn again below.
  WriteLineAt(p, 23, 18, " Press Any Key Or Mouse Button To Continue ");
  KeepRecoveryPoint(p);  // now complete
  WaitAnyKeyOrButton(p);
  DrawMainFrame(p, p.test);
  p.scores.rankPosition = 1;
  return {Screen::KeyPhrases};
}

}  // namespace temprix
