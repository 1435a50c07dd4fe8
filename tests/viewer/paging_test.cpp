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

// In a window of 24 rows, where row 25 is not shown, a page is the same 23 lines on rows 2
// to 24, and the key line's words share the status line; paging, page select, the help
// screen and the clamp are those of 25 rows.
TEST_F(Paging, AWindowOf24RowsShowsThe23LinesOfAPage) {
  Script().shownRows = 24;
  WriteFile("A-RATHER-LONG-DOCUMENT-NAME.TXT", NumberedLines(500));
  EXPECT_EQ(Run({"a-rather-long-document-name.txt"}), kScriptEnded) << Output();
  for (int row = 2; row <= 24; ++row) EXPECT_EQ(Row(row), "Line " + std::to_string(row - 1));
  const std::string status =
      " Line: 1           File Name: A-RATHER-LONG-DOCUMENT-NA H Help  P Page  Esc Exit";
  EXPECT_EQ(Screen().RowText(1), status);
  struct Case {
    std::function<void(ScriptedConsole&)> keys;
    const char* top;
  } cases[] = {
      {[](auto& s) { s.Extended(scan::kPgDn); }, "Line 24"},
      {[](auto& s) { s.Extended(scan::kPgDn).Extended(scan::kPgDn).Extended(scan::kPgUp); },
       "Line 24"},
      {[](auto& s) { s.Key("P").Type("21").Enter(); }, "Line 461"},
      {[](auto& s) { s.Extended(scan::kEnd); }, "Line 489"},
      {[](auto& s) { s.Key("H").Key("x"); }, "Line 1"},
      {[](auto& s) { s.Type("/no such text\r"); }, "Line 1"},
  };
  for (const auto& c : cases) {
    c.keys(Script());
    EXPECT_EQ(Run({"a-rather-long-document-name.txt"}), kScriptEnded);
    EXPECT_EQ(Row(2), c.top);
    EXPECT_EQ(Screen().RowText(1).substr(18), status.substr(18)) << c.top;
  }
  // "Not found" takes the key words' place for its time.
  Script().Type("/no such text\r");
  std::vector<std::string> statusRows;
  Script().onPresent = [&](const TextScreen& screen, Millis) {
    statusRows.push_back(screen.RowText(1, 31, 80));
  };
  EXPECT_EQ(Run({"a-rather-long-document-name.txt"}), kScriptEnded);
  EXPECT_NE(std::find(statusRows.begin(), statusRows.end(),
                      "A-RATHER-LONG-DOCUMENT-NA Not found               "),
            statusRows.end());
  EXPECT_EQ(Screen().RowText(1, 31, 80), status.substr(30));
}

// The bars follow a window that changes between 24 rows and more while the page is shown.
TEST_F(Paging, TheBarsFollowTheWindowBetween24And25Rows) {
  WriteFile("DOC.TXT", NumberedLines(100));
  const std::string keyLine =
      " HELP =  H  key           PAGE SELECT =  P  key            EXIT = Esc or X  key ";
  Script().Extended(scan::kPgDn).ShowRows(24);
  EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  EXPECT_EQ(Screen().RowText(1, 57, 80), "H Help  P Page  Esc Exit");
  EXPECT_EQ(Row(2), "Line 24");
  EXPECT_EQ(Row(24), "Line 46");
  Script().ShowRows(25);
  EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  EXPECT_EQ(Screen().RowText(1, 57, 80), std::string(24, ' '));
  EXPECT_EQ(Screen().RowText(25), keyLine);
}

// A document cut at the line limit says so on the key line's row from its first page
// until the first key, in either window.
TEST_F(Paging, ADocumentCutAtTheLimitSaysSoUntilTheFirstKey) {
  WriteFile("BIG.TXT", NumberedLines(100050));
  const std::string message = "Only the first 99999 lines are shown";
  for (int shownRows : {25, 24}) {
    SCOPED_TRACE(shownRows);
    // A step of the script, so that the run does not begin as the last one ended.
    Script().ShowRows(shownRows);
    auto messageRow = [&](const TextScreen& screen) {
      return shownRows == 25 ? screen.RowText(25) : screen.RowText(1, 45, 80);
    };
    EXPECT_EQ(Run({"BIG.TXT"}), kScriptEnded);
    EXPECT_EQ(messageRow(Screen()),
              shownRows == 25 ? " " + message + std::string(43, ' ') : message);
    Script().Extended(scan::kEnd);
    EXPECT_EQ(Run({"BIG.TXT"}), kScriptEnded);
    EXPECT_EQ(Row(2), "Line 99988");
    EXPECT_EQ(messageRow(Screen()).find("Only"), std::string::npos);
  }
  // Not at the limit: no word of it.
  WriteFile("FULL.TXT", NumberedLines(99999));
  Script().ShowRows(25);
  EXPECT_EQ(Run({"FULL.TXT"}), kScriptEnded);
  EXPECT_EQ(Screen().RowText(25).substr(0, 8), " HELP = ");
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
