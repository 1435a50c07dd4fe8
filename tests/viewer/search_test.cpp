// Search in the viewer: the / and ? boxes, n and N, the marks on the page and "Not found".
#include <map>
#include <utility>

#include "tests/viewer/viewer_harness.h"

#include "platform/keyboard.h"

namespace temprix::testing {
namespace {

// "Line 1" to "Line n", with the given lines in place of theirs.
std::string LinesWith(int n, const std::map<int, std::string>& special) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    auto it = special.find(i);
    text += (it != special.end() ? it->second : "Line " + std::to_string(i)) + "\r\n";
  }
  return text;
}

// Foxes on lines 40, 90 and 150 of 200, in three cases of letters.
const std::map<int, std::string> kFoxes = {
    {40, "a fox and another fox"}, {45, "no f-o-x here"}, {90, "FOX"}, {150, "the Fox hunts"}};

class Search : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    WriteFile("FOXES.DOC", LinesWith(200, kFoxes));
  }
  // Runs the script on a document and returns the line on row 2.
  std::string TopAfter(const std::string& document = "FOXES.DOC") {
    EXPECT_EQ(Run({document}), kScriptEnded);
    return Row(2);
  }
  // The characters of a row that are marked (drawn in the bar colours), the others blank.
  std::string Marked(int row) {
    std::string marks;
    for (int col = 1; col <= TextScreen::kCols; ++col) {
      const Cell& cell = Screen().At(row, col);
      marks += cell.bg == 3 ? static_cast<char>(cell.ch) : ' ';
    }
    marks.erase(marks.find_last_not_of(' ') + 1);
    return marks;
  }
  // Records the row of the key line each time it changes on the screen shown.
  void WatchKeyLine() {
    keyLines_.clear();
    Script().onPresent = [this](const TextScreen& screen, Millis at) {
      std::string row = screen.RowText(25);
      if (keyLines_.empty() || keyLines_.back().second != row) keyLines_.emplace_back(at, row);
    };
  }
  // How often "Not found" came up since the watch began (or since the last call).
  int NotFoundShown() {
    int shown = 0;
    for (const auto& [at, row] : keyLines_) shown += row.starts_with(" Not found");
    keyLines_.clear();
    return shown;
  }
  std::vector<std::pair<Millis, std::string>> keyLines_;

  // Rows 2 to 24 that hold a mark.
  std::vector<int> MarkedRows() {
    std::vector<int> rows;
    for (int row = 2; row <= 24; ++row) {
      if (!Marked(row).empty()) rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(Search, ForwardBringsTheHitToTheTopWithEveryOccurrenceMarked) {
  Script().Type("/fox\r");
  EXPECT_EQ(TopAfter(), "a fox and another fox");
  EXPECT_EQ(StatusNumber(), "40");
  EXPECT_EQ(Marked(2), "  fox             fox");
  EXPECT_EQ(MarkedRows(), std::vector<int>{2});  // "f-o-x" on row 7 is no fox
  EXPECT_EQ(Screen().At(2, 3), (Cell{'f', 14, 3}));
  EXPECT_EQ(Screen().At(2, 6), (Cell{' ', 14, 1}));
  EXPECT_TRUE(Played().empty());
}

TEST_F(Search, MarksLastOnlyUntilTheNextKey) {
  Script().Type("/fox\rz");
  EXPECT_EQ(TopAfter(), "a fox and another fox");
  EXPECT_EQ(MarkedRows(), std::vector<int>{});
}

TEST_F(Search, StartsBelowOrAboveTheTopLine) {
  // The top line itself is not searched: from line 40 the next fox is on line 90.
  Script().Type("p2\r").Type("/fox\r");  // page 2 begins with line 24
  EXPECT_EQ(TopAfter(), "a fox and another fox");
  Script().Type("/fox\r/fox\r");
  EXPECT_EQ(TopAfter(), "FOX");
  // Backward from the end, then on up.
  Script().Extended(scan::kEnd).Type("?fox\r");
  EXPECT_EQ(TopAfter(), "the Fox hunts");
  Script().Extended(scan::kEnd).Type("?fox\r?fox\r");
  EXPECT_EQ(TopAfter(), "FOX");
  Script().Type("?fox\r");  // nothing above the first line
  EXPECT_EQ(TopAfter(), "Line 1");
}

TEST_F(Search, NRepeatsInItsOwnDirectionAndCapitalNInTheOther) {
  struct Case {
    const char* keys;
    const char* top;
  } cases[] = {
      {"/fox\rn", "FOX"},
      {"/fox\rnn", "the Fox hunts"},
      {"/fox\rnnN", "FOX"},
      {"/fox\rnnNN", "a fox and another fox"},
      {"/fox\r/\r", "FOX"},                     // an empty entry repeats the last text
      {"/fox\rn?\r", "a fox and another fox"},  // ... in the new box's direction
      {"/fox\rn?\rN", "FOX"},                   // which n and N now go by
      {"n", "Line 1"},                          // no search yet: nothing to repeat
      {"N/\r", "Line 1"},
  };
  for (const Case& c : cases) {
    Script().Type(c.keys);
    EXPECT_EQ(TopAfter(), c.top) << c.keys;
  }
  Script().Extended(scan::kEnd).Type("?fox\rn");
  EXPECT_EQ(TopAfter(), "FOX");
  Script().Extended(scan::kEnd).Type("?fox\rnN");
  EXPECT_EQ(TopAfter(), "the Fox hunts");
}

TEST_F(Search, EscCancelsAndIsNotTheLastSearch) {
  Script().Type("/fox\r/hunts\x1b");
  EXPECT_EQ(TopAfter(), "a fox and another fox");
  EXPECT_EQ(MarkedRows(), std::vector<int>{});
  Script().Type("/fox\r/hunts\x1bn");  // n still looks for the fox
  EXPECT_EQ(TopAfter(), "FOX");
  Script().Type("/fox\x1bn");
  EXPECT_EQ(TopAfter(), "Line 1");
}

TEST_F(Search, IgnoresCaseOfCodePageLetters) {
  struct Case {
    const char* line;
    const char* typed;
    bool found;
  } cases[] = {
      {"the Fox hunts", "fOX", true},
      {"\x90"
       "COLE",
       "\x82"
       "cole",
       true},                                                                  // ÉCOLE, école
      {"\x82t\x82", "\x90T\x90", true},                                        // été, ÉTÉ
      {"\x80\x8E\x8F\x92\x99\x9A\xA5", "\x87\x84\x86\x91\x94\x81\xA4", true},  // ÇÄÅÆÖÜÑ
      {"\xE4\xE8", "\xE5\xED", true},                                          // ΣΦ, σφ
      {"\x82t\x82", "ete", false},                                             // accents count
      {"[at]", "{AT}", false},  // brackets are not letters
  };
  for (const Case& c : cases) {
    WriteFile("CASE.DOC", LinesWith(60, {{20, c.line}}));
    Script().Type(std::string("/") + c.typed + "\r");
    EXPECT_EQ(TopAfter("CASE.DOC"), c.found ? c.line : "Line 1") << c.line;
  }
}

TEST_F(Search, NotFoundShowsOnTheKeyLineForTwoSeconds) {
  WatchKeyLine();
  Cell notFoundCell;
  auto watch = Script().onPresent;
  Script().onPresent = [&](const TextScreen& screen, Millis at) {
    if (screen.RowText(25).starts_with(" Not found")) notFoundCell = screen.At(25, 2);
    watch(screen, at);
  };
  Script().Extended(scan::kPgDn).Type("/zebra\r");
  EXPECT_EQ(TopAfter(), "Line 24");  // the page stays
  ASSERT_GE(keyLines_.size(), 3u);
  const std::string keyLine =
      " HELP =  H  key           PAGE SELECT =  P  key            EXIT = Esc or X  key ";
  auto [shownAt, shown] = keyLines_[keyLines_.size() - 2];
  EXPECT_EQ(shown, " Not found" + std::string(70, ' '));
  EXPECT_EQ(keyLines_.back().second, keyLine);
  EXPECT_EQ(keyLines_.back().first - shownAt, Millis(2000));
  EXPECT_EQ(notFoundCell, (Cell{'N', 14, 3}));  // in the key line's colours
  EXPECT_TRUE(Played().empty());
}

TEST_F(Search, AKeyEndsNotFoundAndDoesItsWork) {
  std::string keyLineWhenPaged;
  Script().onPresent = [&](const TextScreen& screen, Millis) {
    if (screen.RowText(2, 1, 7) == "Line 24" && keyLineWhenPaged.empty()) {
      keyLineWhenPaged = screen.RowText(25, 1, 10);
    }
  };
  Script().Type("/zebra\r").After(Millis(500)).Extended(scan::kPgDn);
  EXPECT_EQ(TopAfter(), "Line 24");
  EXPECT_EQ(keyLineWhenPaged, " HELP =  H");
  // A failed search is still the last one: its repeat fails again, and the message stays
  // for two seconds from then.
  WatchKeyLine();
  Script().Type("/fox\r/zebra\r").After(Millis(500)).Type("N");
  EXPECT_EQ(TopAfter(), "a fox and another fox");
  ASSERT_GE(keyLines_.size(), 3u);
  EXPECT_EQ(keyLines_[keyLines_.size() - 2].second.substr(0, 10), " Not found");
  EXPECT_EQ(keyLines_.back().first - keyLines_[keyLines_.size() - 2].first, Millis(2500));
}

TEST_F(Search, HitNearTheEndStandsLowerAndRepeatsGoOn) {
  // 100 lines: the top line stops at line 89, so hits on 95 and 98 stand lower on the page.
  WriteFile("END.DOC", LinesWith(100, {{60, "needle"}, {95, "needle"}, {98, "needle"}}));
  Script().Type("p3\r/needle\r");  // from line 47
  EXPECT_EQ(TopAfter("END.DOC"), "needle");
  Script().Type("p3\r/needle\rn");
  EXPECT_EQ(TopAfter("END.DOC"), "Line 89");
  EXPECT_EQ(MarkedRows(), (std::vector<int>{8, 11}));  // every needle on the page
  EXPECT_EQ(Marked(8), "needle");
  // A repeat goes on from the hit shown, not from the top line, which would find the same
  // hit again and again: n reaches line 98, N comes back to 95, both on this page.
  Script().Type("p3\r/needle\rnnN");
  EXPECT_EQ(TopAfter("END.DOC"), "Line 89");
  Script().Type("p3\r/needle\rnnNN");
  EXPECT_EQ(TopAfter("END.DOC"), "needle");
  WatchKeyLine();
  Script().Type("p3\r/needle\rnn");
  EXPECT_EQ(TopAfter("END.DOC"), "Line 89");
  EXPECT_EQ(NotFoundShown(), 0);
  Script().Type("p3\r/needle\rnnn");  // past the last one
  EXPECT_EQ(TopAfter("END.DOC"), "Line 89");
  EXPECT_EQ(NotFoundShown(), 1);
}

TEST_F(Search, LooksAtDisplayLinesAsShown) {
  // A 100-character line shows as 79 and 21: a word across the edge is on neither line.
  const std::string across = std::string(76, '.') + "SPLIT" + std::string(19, '-');
  const std::string atEdge = std::string(74, '.') + "EDGE!" + std::string(21, '-');
  WriteFile("WIDE.DOC", LinesWith(60, {{30, across}, {40, atEdge}}));
  struct Case {
    const char* typed;
    std::string top;
  } cases[] = {
      {"split", "Line 1"},
      {"spl", across.substr(0, 79)},
      {"it---", "IT" + std::string(19, '-')},
      {"edge!", atEdge.substr(0, 79)},
      {"edge!-", "Line 1"},
  };
  for (const Case& c : cases) {
    Script().Type(std::string("/") + c.typed + "\r");
    EXPECT_EQ(TopAfter("WIDE.DOC"), c.top) << c.typed;
  }
}

TEST_F(Search, BoxAsksForTheTextWhereThePageBoxGoes) {
  Script().Type("/ab");
  EXPECT_EQ(TopAfter(), "Line 1");
  const std::string edge(53, '\xCD');
  EXPECT_EQ(Screen().RowText(10, 12, 68), " \xC9" + edge + "\xBB ");
  EXPECT_EQ(Screen().RowText(11, 12, 68),
            " \xBA     Enter Text To Find Below The Top Line:          \xBA ");
  EXPECT_EQ(Screen().RowText(12, 12, 68), " \xBA" + std::string(53, ' ') + "\xBA ");
  EXPECT_EQ(Screen().RowText(13, 12, 68), " \xBA     Text: ab" + std::string(40, ' ') + "\xBA ");
  EXPECT_EQ(Screen().RowText(14, 12, 68), " \xC8" + edge + "\xBC ");
  EXPECT_EQ(Screen().At(10, 12), (Cell{' ', 14, 3}));  // the box in the bar colours
  EXPECT_EQ(Screen().At(13, 25), (Cell{'a', 14, 1}));  // the entry in the page colours
  EXPECT_EQ(Screen().At(13, 27), (Cell{' ', 14, 3}));
  EXPECT_EQ(Screen().RowText(13, 1, 11), "Line 12    ");  // the page stays around it

  Script().Type("?");
  EXPECT_EQ(TopAfter(), "Line 1");
  EXPECT_EQ(Screen().RowText(11, 14, 58), "     Enter Text To Find Above The Top Line:  ");
}

TEST_F(Search, EntryTakesFortyCharactersAndBackspace) {
  const std::string forty(40, 'w');
  Script().Type("/" + forty + "xyz");
  EXPECT_EQ(TopAfter(), "Line 1");
  EXPECT_EQ(Screen().RowText(13, 25, 67), forty + "  \xBA");
  // What is typed past the fortieth character is not part of the text.
  WriteFile("W.DOC", LinesWith(30, {{10, forty + "x"}, {20, forty}}));
  Script().Type("/" + forty + "x\r");
  EXPECT_EQ(TopAfter("W.DOC"), forty + "x");
  Script().Type("/Line 2\b3\r");
  EXPECT_EQ(TopAfter("W.DOC"), "Line 3");
}

}  // namespace
}  // namespace temprix::testing
