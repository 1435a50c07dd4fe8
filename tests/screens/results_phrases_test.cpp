// The key-phrase display on the headless machine: the lists of a temperament, skipping
// ahead, the next-temperament question down the rank order, the mouse, the hand-over to
// DOCPAGE and the key-phrase files that cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "core/config/configuration.h"
#include "core/scoring/phrase_files.h"
#include "core/scoring/score_summary.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"
#include "ui/frame.h"
#include "ui/mouse.h"

namespace temprix {
namespace {

using testing::ScriptEnded;
using testing::TestMachine;

// A finished test past the score graph, its major temperament about to be shown.
struct Session {
  TestMachine m;
  Program p{m.host};
  explicit Session(const std::vector<std::pair<int, int>>& marks = {}) {
    p.config = DefaultConfiguration();
    p.scope = ErrorScope::General;
    DetectMouse(p);
    // Without marks given, the first word of every group: Phlegmatic, Melancholy,
    // Sanguine, Choleric.
    if (marks.empty()) {
      for (int g = 1; g <= kGroups; ++g) p.test.selected[g][1] = 1;
    }
    for (auto [g, w] : marks) p.test.selected[g][w] = 1;
    p.test.testComplete = 1;
    ComputeScores(p.test, p.scores);
    DrawMainFrame(p, p.test);
  }
  // Runs until the program waits for input the script does not give; the screen id of
  // that wait.
  int Run(Next first = {Screen::KeyPhrases}) {
    try {
      RunScreens(p, first);
    } catch (const ScriptEnded&) {
    }
    return p.shell.lastWaitMap;
  }
  bool ShowsList() const { return m.Row(8, 7, 27) == "These are key phrases"; }
  std::string Name() const { return m.Row(6, 13, 22); }
  std::string Heading() const { return m.Row(12, 7, 29); }
  std::string Phrase(int row) const { return m.Row(row, 35, 72); }
};

std::string Padded(std::string text, size_t width = 38) {
  text.resize(width, ' ');
  return text;
}

TEST(KeyPhrases, TheFirstListOfTheMajorTemperament) {
  Session s;
  s.m.WriteFile("PSE.DAT",
                "Calm* cool and collected\r\n\"Steady, even in a storm\"\r\nThird phrase\r\n@\r\n");
  EXPECT_EQ(s.Run(), 9);
  EXPECT_EQ(s.m.Picture(5, 5, 19, 32),
            "┌─────────────────────────┐ \n"
            "│       PHLEGMATIC        │█\n"
            "│                         │█\n"
            "│ These are key phrases   │█\n"
            "│ for your personality in │█\n"
            "│ the following catagory: │█\n"
            "│                         │█\n"
            "│ Strengths - Emotions    │█\n"
            "│                         │█\n"
            "└─────────────────────────┘█\n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀\n"
            "     ┌──────────────┐       \n"
            "     │ (S)kip ahead │█      \n"
            "     └──────────────┘█      \n"
            "       ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀      \n");
  EXPECT_EQ(s.Phrase(5), Padded("Calm, cool and collected"));
  EXPECT_EQ(s.Phrase(6), Padded("Steady, even in a storm"));
  EXPECT_EQ(s.Phrase(7), Padded("Third phrase"));
  EXPECT_EQ(s.Phrase(8), Padded(""));
  EXPECT_EQ(s.m.Row(22, 2, 78),
            Padded(std::string(16, ' ') + " Press Any Key Or Mouse Button To Continue ", 77));
  // Labels on the highlight colour, the phrases on the back colour.
  EXPECT_EQ(s.m.host.Screen().At(8, 7), (Cell{'T', 14, 3}));
  EXPECT_EQ(s.m.host.Screen().At(17, 12), (Cell{'(', 14, 3}));
  EXPECT_EQ(s.m.host.Screen().At(5, 35), (Cell{'C', 14, 1}));
}

TEST(KeyPhrases, AnyOtherKeyPagesThroughTheSixListsThenAsks) {
  Session s;
  std::vector<std::string> headings;
  s.m.console.onPresent = [&](const TextScreen&, Millis) {
    if (s.ShowsList() && (headings.empty() || headings.back() != s.Heading()))
      headings.push_back(s.Heading());
  };
  s.m.console.Key("X").Enter().Key("7").Key(" ").Extended(0x48).Key("x");
  EXPECT_EQ(s.Run(), 6);
  EXPECT_EQ(headings, (std::vector<std::string>{
                          Padded("Strengths - Emotions", 23), Padded("Strengths - Work", 23),
                          Padded("Strengths - Friends", 23), Padded("Weaknesses - Emotions", 23),
                          Padded("Weaknesses - Work", 23), Padded("Weaknesses - Friends", 23)}));
  EXPECT_EQ(s.m.Row(16, 16, 63), "Would You Like To See Your Next Highest Profile?");
  EXPECT_EQ(s.m.Row(18, 32, 46), "(Y)es -or- (N)o");
  EXPECT_EQ(s.m.Row(13, 10, 10), "╔");
  EXPECT_EQ(s.m.Row(21, 70, 71), "╝█");
  EXPECT_EQ(s.p.scores.rankPosition, 1);
}

TEST(KeyPhrases, ListsAreClearedAndKeptToTheirArea) {
  Session s;
  s.m.WriteFile("PSE.DAT", "one\r\ntwo\r\nthree\r\n@\r\n");
  std::string longList;
  for (int i = 1; i <= 20; ++i) {
    longList += "Phrase " + std::to_string(100 + i) + " runs on well past the edge of its area\r\n";
  }
  s.m.WriteFile("PSW.DAT", longList + "@\r\n");
  s.m.WriteFile("PSF.DAT", "@\r\n");
  // The second list: 17 phrases cut at column 72, nothing beyond row 21 or column 72.
  s.m.console.Key("X");
  EXPECT_EQ(s.Run(), 9);
  for (int r = 5; r <= 21; ++r) {
    std::string expected =
        "Phrase " + std::to_string(96 + r) + " runs on well past the edge of its area";
    EXPECT_EQ(s.Phrase(r), expected.substr(0, 38)) << r;
    EXPECT_EQ(s.m.Row(r, 73, 80), "      ║ ") << r;
  }
  EXPECT_EQ(s.m.Row(22, 2, 78),
            Padded(std::string(16, ' ') + " Press Any Key Or Mouse Button To Continue ", 77));
  // The third list is empty: the heading changes, the area is blank and the key wait comes.
  s.m.console.Key("X").Key("X");
  EXPECT_EQ(s.Run(), 9);
  EXPECT_EQ(s.Heading(), Padded("Strengths - Friends", 23));
  for (int r = 5; r <= 21; ++r) EXPECT_EQ(s.Phrase(r), Padded("")) << r;
}

TEST(KeyPhrases, SkippingAheadWalksTheRankOrderAndTheLastOneIsNotAsked) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> marks;
    std::vector<std::string> order;
  } cases[] = {
      {"first word of every group", {}, {"PHLEGMATIC", "MELANCHOLY", "SANGUINE", "CHOLERIC"}},
      {"a tie for first place",
       {{1, 1}, {1, 2}},
       {"SANGUINE", "CHOLERIC", "MELANCHOLY", "PHLEGMATIC"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(c.marks);
    std::vector<std::string> shown;
    s.m.console.onPresent = [&](const TextScreen&, Millis) {
      std::string name = s.Name().substr(0, s.Name().find_last_not_of(' ') + 1);
      if (s.ShowsList() && (shown.empty() || shown.back() != name)) shown.push_back(name);
    };
    // "S" skips ahead at the first list; "s" and Esc do the same.
    s.m.console.Key("S").Key("Y").Key("s").Key("y").Esc().Key("Y").Key("S");
    EXPECT_EQ(s.Run(), 1) << "after the fourth temperament the main menu, no question";
    EXPECT_TRUE(s.m.console.Done());
    EXPECT_EQ(shown, c.order);
    EXPECT_EQ(s.p.scores.rankPosition, 4);
  }
}

TEST(KeyPhrases, TheQuestionIgnoresOtherKeysAndNoEndsTheSequence) {
  Session asked;
  asked.m.console.Key("S");
  EXPECT_EQ(asked.Run(), 6);
  Session ignoring;
  ignoring.m.console.Key("S").Key("X").Enter().Key("S").Extended(0x50);
  EXPECT_EQ(ignoring.Run(), 6);
  EXPECT_TRUE(ignoring.m.console.Done());
  EXPECT_EQ(ignoring.m.Picture(4, 1, 25, 80), asked.m.Picture(4, 1, 25, 80));
  Session no;
  std::vector<std::string> shown;
  no.m.console.onPresent = [&](const TextScreen&, Millis) {
    if (no.ShowsList() && (shown.empty() || shown.back() != no.Name())) shown.push_back(no.Name());
  };
  no.m.console.Key("S").Key("X").Key("n");
  EXPECT_EQ(no.Run(), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"PHLEGMATIC"}));
  EXPECT_EQ(no.p.scores.rankPosition, 1);
}

TEST(KeyPhrases, ClickMapsOfTheListsAndTheQuestion) {
  struct Case {
    const char* name;
    const char* before;  // keys first
    int row, col;
    int screenId;
    std::string name6, heading12;  // what stands then, when a list is shown
    bool cue;
  } cases[] = {
      {"(S)kip ahead", "", 17, 15, 6, "", "", true},
      {"anywhere else in the list", "", 10, 50, 9, "PHLEGMATIC", "Strengths - Work", false},
      {"(Y)es", "S", 18, 34, 9, "MELANCHOLY", "Strengths - Emotions", true},
      {"between the answers", "S", 18, 40, 6, "", "", false},
      {"(N)o", "S", 18, 44, 1, "", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    // Apart in time: a key and a click that arrive together count as the click alone.
    s.m.console.Type(c.before).After(Millis(1500)).Click(c.row, c.col);
    EXPECT_EQ(s.Run(), c.screenId);
    EXPECT_EQ(s.m.sound.played.size(), c.cue ? 3u : 0u);
    if (!c.name6.empty()) {
      EXPECT_EQ(s.Name(), c.name6);
      EXPECT_EQ(s.Heading(), Padded(c.heading12, 23));
    }
  }
}

// DOCPAGE is looked up the DOS way in the program directory; the test machine has none
// unless a test puts one there.
TEST(KeyPhrases, FurtherInformationThroughDocpageThenTheMainMenu) {
  struct Case {
    const char* name;
    const char* program;  // the stand-in's text, or nothing for no DOCPAGE at all
    int releases;
  } cases[] = {
      {"no DOCPAGE", nullptr, 0},
      {"DOCPAGE that works", "#!/bin/sh\necho \"$@\" > args.txt\n", 1},
      {"DOCPAGE that fails", "#!/bin/sh\necho \"$@\" > args.txt\nexit 1\n", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    if (c.program) {
      s.m.WriteFile("docpage", c.program);
      ASSERT_EQ(::chmod((s.m.dir.Path() / "docpage").c_str(), 0755), 0);
    }
    WriteAt(s.p, 24, 1, "LEFT OVER");  // gone when the frame is drawn again
    s.m.console.Key("S").Key("N");
    EXPECT_EQ(s.Run(), 1);
    EXPECT_EQ(s.m.console.releases, c.releases);
    EXPECT_EQ(s.m.console.reclaims, c.releases);
    if (c.program) {
      EXPECT_EQ(s.m.ReadFile("args.txt"), "ADDINFO.DOC\n");
    }
    EXPECT_EQ(s.m.Row(24), std::string(80, ' '));
    EXPECT_EQ(s.m.Row(2, 27, 45), "PERSONALITY TEMPRIX");
    EXPECT_EQ(s.m.Row(6, 30, 41), "(B)egin Test");
    EXPECT_TRUE(s.m.sound.played.empty()) << "no error is reported";
  }
  // A real executable found by its lower-case host name stands in as well.
  Session s;
  std::filesystem::create_symlink("/bin/true", s.m.dir.Path() / "docpage");
  s.p.scores.rankPosition = 4;
  s.m.console.Key("S");
  EXPECT_EQ(s.Run(), 1);
  EXPECT_EQ(s.m.console.releases, 1);
  EXPECT_EQ(s.m.console.reclaims, 1);
}

TEST(KeyPhrases, AFileThatCannotBeReadIsReportedAndTheMenuFollows) {
  struct Case {
    const char* name;
    const char* file;
    const char* bytes;  // nothing: the file is missing
    const char* keys;
  } cases[] = {
      {"missing first list", "PSE.DAT", nullptr, ""},
      {"third list without its @", "PSF.DAT", "Keeps going\r\nand going\r\n", "XX"},
      {"an unclosed quote", "PSW.DAT", "fine\r\n\"never closed\r\n@\r\n", "X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    if (c.bytes) {
      s.m.WriteFile(c.file, c.bytes);
    } else {
      std::filesystem::remove(s.m.dir.Path() / c.file);
    }
    bool reported = false;
    s.m.console.onPresent = [&](const TextScreen& screen, Millis) {
      if (screen.RowText(2, 26, 45) == "FILE LOCATION ERROR ") reported = true;
    };
    s.m.console.Type(c.keys);
    EXPECT_EQ(s.Run(), 1);
    EXPECT_TRUE(reported);
    ASSERT_GE(s.m.sound.played.size(), 3u);
    EXPECT_EQ(s.m.sound.played[0].tone, (Tone{2000, 0.2}));
    EXPECT_TRUE(s.m.console.Done());
  }
}

// A whole pass as a test taker makes it: the graph, a key, the package's own lists of the
// major temperament, the next highest on request, and back to the main menu.
TEST(KeyPhrases, FromTheGraphThroughTwoTemperamentsToTheMenu) {
  Session s;
  s.p.test.testComplete = 0;
  std::string firstPhrase = [] {
    PhraseFile file(testing::DataDir() / "PSE.DAT");
    return *file.Next();
  }();
  std::vector<std::string> shown;
  std::vector<std::string> firstRows;
  s.m.console.onPresent = [&](const TextScreen&, Millis) {
    if (s.ShowsList() && (shown.empty() || shown.back() != s.Name())) {
      shown.push_back(s.Name());
      firstRows.push_back(s.Phrase(5));
    }
  };
  s.m.console.Key(" ");                              // the graph
  for (int i = 0; i < 6; ++i) s.m.console.Key("X");  // all six lists of Phlegmatic
  s.m.console.Key("Y").Key("S").Key("N");
  EXPECT_EQ(s.Run({Screen::ShowResults, kResultsCompute}), 1);
  EXPECT_EQ(shown, (std::vector<std::string>{"PHLEGMATIC", "MELANCHOLY"}));
  EXPECT_EQ(firstRows.front(), Padded(firstPhrase));
  EXPECT_EQ(s.p.test.testComplete, 1);
  EXPECT_EQ(s.m.Row(3, 5, 12), "Complete");
}

}  // namespace
}  // namespace temprix
