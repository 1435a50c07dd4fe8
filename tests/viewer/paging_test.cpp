// The page display, its keys and the clamp that keeps the last twelve lines in view.
#include "tests/viewer/viewer_harness.h"

#include <functional>

#include "platform/keyboard.h"

namespace temprix::testing {
namespace {

class Paging : public ViewerTest {
 protected:
  // Runs on a document of n numbered lines and reports the line shown on row 2 ("" when
  // the row is blank) after the script.
  std::string TopAfter(int n) {
    WriteFile("DOC.TXT", NumberedLines(n));
    EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
    return Row(2);
  }
};

TEST_F(Paging, FirstPageWithStatusAndKeyLines) {
  WriteFile("notes.doc", NumberedLines(40));
  EXPECT_EQ(Run({"notes.doc"}), kScriptEnded);
  EXPECT_EQ(Screen().RowText(1), std::string(" Line: ") + "1        " +
                                     "   File Name: " + "NOTES.DOC" + std::string(41, ' '));
  EXPECT_EQ(Screen().RowText(25),
            " HELP =  H  key           PAGE SELECT =  P  key            EXIT = Esc or X  key ");
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(Row(row), "Line " + std::to_string(row - 1));
  EXPECT_EQ(Screen().GetCursorShape(), CursorShape::Hidden);
}

TEST_F(Paging, PgDnPgUpHomeEnd) {
  Script().Extended(scan::kPgDn);
  EXPECT_EQ(TopAfter(100), "Line 24");
  EXPECT_EQ(StatusNumber(), "24");
  Script().Extended(scan::kPgDn).Extended(scan::kPgDn).Extended(scan::kPgDn).Extended(scan::kPgUp);
  EXPECT_EQ(TopAfter(100), "Line 47");
  Script().Extended(scan::kEnd);
  EXPECT_EQ(TopAfter(100), "Line 89");
  EXPECT_EQ(Row(13), "Line 100");
  EXPECT_EQ(Row(14), "");
  Script().Extended(scan::kEnd).Extended(scan::kHome);
  EXPECT_EQ(TopAfter(100), "Line 1");
  Script().Extended(scan::kPgUp);
  EXPECT_EQ(TopAfter(100), "Line 1");
}

TEST_F(Paging, ShortDocumentsClampToTheirLastTwelveLines) {
  // 30 lines: PgDn stops at line 19 (30 - 12 + 1), not at line 24.
  Script().Extended(scan::kPgDn);
  EXPECT_EQ(TopAfter(30), "Line 19");
  EXPECT_EQ(Row(13), "Line 30");
  EXPECT_EQ(Row(14), "");
  // 10 lines: nothing moves.
  Script().Extended(scan::kEnd).Extended(scan::kPgDn);
  EXPECT_EQ(TopAfter(10), "Line 1");
  EXPECT_EQ(Row(11), "Line 10");
  EXPECT_EQ(Row(12), "");
}

// In a window of 24 rows, where row 25 is not shown, a page is 22 lines with the key line
// on row 24; paging, page select, the help screen and the clamp go by that page.
TEST_F(Paging, AWindowOf24RowsShows22LinesAPage) {
  Script().shownRows = 24;
  WriteFile("DOC.TXT", NumberedLines(100));
  EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  for (int row = 2; row <= 23; ++row) EXPECT_EQ(Row(row), "Line " + std::to_string(row - 1));
  EXPECT_EQ(Screen().RowText(24),
            " HELP =  H  key           PAGE SELECT =  P  key            EXIT = Esc or X  key ");
  struct Case {
    std::function<void(ScriptedConsole&)> keys;
    const char* top;
  } cases[] = {
      {[](auto& s) { s.Extended(scan::kPgDn); }, "Line 23"},
      {[](auto& s) { s.Extended(scan::kPgDn).Extended(scan::kPgDn).Extended(scan::kPgUp); },
       "Line 23"},
      {[](auto& s) { s.Key("P").Type("3").Enter(); }, "Line 45"},
      {[](auto& s) { s.Extended(scan::kEnd); }, "Line 89"},
      {[](auto& s) { s.Key("H").Key("x"); }, "Line 1"},
  };
  for (const auto& c : cases) {
    c.keys(Script());
    EXPECT_EQ(TopAfter(100), c.top);
    EXPECT_EQ(Screen().RowText(24).substr(0, 8), " HELP = ") << c.top;
  }
}

TEST_F(Paging, EmptyDocument) {
  WriteFile("EMPTY.DOC", "");
  Script().Extended(scan::kEnd).Extended(scan::kPgDn).Extended(scan::kPgUp);
  EXPECT_EQ(Run({"EMPTY.DOC"}), kScriptEnded);
  EXPECT_EQ(StatusNumber(), "1");
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(Row(row), "") << row;
}

TEST_F(Paging, OtherKeysOnlyRedraw) {
  // The arrows page only while the left button is held; the rest do nothing at all.
  Script().Extended(scan::kDown).Extended(scan::kDown).Extended(scan::kRight).Type("q 7\r");
  EXPECT_EQ(TopAfter(100), "Line 1");
}

TEST_F(Paging, LongLinesAndControlCharacters) {
  std::string text = std::string(100, 'a') + "\r\n" + std::string(79, 'b') + "\r\n" +
                     "tab\there\x01\x1b[2J\x07\r\nend\r\n";
  WriteFile("WIDE.DOC", text);
  EXPECT_EQ(Run({"WIDE.DOC"}), kScriptEnded);
  EXPECT_EQ(Screen().RowText(2), std::string(79, 'a') + " ");
  EXPECT_EQ(Row(3), std::string(21, 'a'));
  EXPECT_EQ(Screen().RowText(4), std::string(79, 'b') + " ");
  EXPECT_EQ(Row(5), "");
  // Controls land in their cells as bytes, to be drawn as code-page-437 glyphs.
  EXPECT_EQ(Row(6), "tab\there\x01\x1b[2J\x07");
  EXPECT_EQ(Row(7), "end");
}

TEST_F(Paging, LongFileNameStaysOnTheStatusLine) {
  std::string name = std::string(60, 'n') + ".doc";
  WriteFile(name, "x\r\n");
  EXPECT_EQ(Run({name}), kScriptEnded);
  EXPECT_EQ(Screen().RowText(1, 31, 80), std::string(50, 'N'));
  EXPECT_EQ(Row(2), "x");
}

TEST_F(Paging, EscAndXEndWithAClearedScreen) {
  for (const char* key : {"\x1b", "X", "x"}) {
    WriteFile("DOC.TXT", NumberedLines(5));
    Script().Type(key);
    EXPECT_EQ(Run({"DOC.TXT"}), 0) << key;
    EXPECT_EQ(Screen().GetCursorShape(), CursorShape::Underline);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(Row(row), "") << key << row;
    EXPECT_EQ(Screen().At(25, 80), (Cell{' ', 14, 1}));  // cleared in the page colours
  }
  EXPECT_EQ(Output(), "");
}

}  // namespace
}  // namespace temprix::testing
