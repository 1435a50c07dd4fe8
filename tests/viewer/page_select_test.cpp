// The page-select box and the help screen, the two steps inside the display loop.
#include "tests/viewer/viewer_harness.h"

#include "platform/keyboard.h"

namespace temprix::testing {
namespace {

class PageSelect : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    WriteFile("LONG.DOC", NumberedLines(200));
  }
  std::string TopAfter(const std::string& typed) {
    Script().Type("p" + typed);
    EXPECT_EQ(Run({"LONG.DOC"}), kScriptEnded);
    return Row(2);
  }
};

TEST_F(PageSelect, BoxAsksForThePage) {
  Script().Type("P12");
  EXPECT_EQ(Run({"LONG.DOC"}), kScriptEnded);
  const std::string edge(33, '\xCD');
  EXPECT_EQ(Screen().RowText(10, 22, 58), " \xC9" + edge + "\xBB ");
  EXPECT_EQ(Screen().RowText(11, 22, 58), " \xBA  Enter Page Number To Jump To:  \xBA ");
  EXPECT_EQ(Screen().RowText(12, 22, 58), " \xBA" + std::string(33, ' ') + "\xBA ");
  EXPECT_EQ(Screen().RowText(13, 22, 58), " \xBA        Page Number: 12          \xBA ");
  EXPECT_EQ(Screen().RowText(14, 22, 58), " \xC8" + edge + "\xBC ");
  EXPECT_EQ(Screen().At(10, 22), (Cell{' ', 14, 3}));  // the box in the bar colours
  EXPECT_EQ(Screen().At(13, 45), (Cell{'1', 14, 1}));  // the entry in the page colours
  EXPECT_EQ(Screen().At(13, 47), (Cell{' ', 14, 3}));
  // The rest of the page stays around it.
  EXPECT_EQ(Screen().RowText(13, 1, 21), "Line 12" + std::string(14, ' '));
}

TEST_F(PageSelect, JumpsToTheTopOfThePage) {
  struct Case {
    const char* typed;
    const char* top;
  } cases[] = {
      {"3\r", "Line 47"},    // (3 - 1) x 23 + 1
      {"\r", "Line 24"},     // empty: page 2
      {"0\r", "Line 24"},    // 0: page 2 as well
      {"abc\r", "Line 24"},  // no digits
      {"1\r", "Line 1"},
      {" 4x\r", "Line 70"},
      {"-5\r", "Line 1"},     // before the first page: the top
      {"99\r", "Line 189"},   // past the end: the last twelve lines
      {"9\b5\r", "Line 93"},  // Backspace takes the 9 back
      {"77\x1b"
       "3\r",
       "Line 47"},  // Esc clears the entry
  };
  for (const Case& c : cases) EXPECT_EQ(TopAfter(c.typed), c.top) << c.typed;
}

TEST_F(PageSelect, EntryTakesTwelveCharactersAtMost) {
  Script().Type("p000000000003999");
  EXPECT_EQ(Run({"LONG.DOC"}), kScriptEnded);
  EXPECT_EQ(Screen().RowText(13, 45, 57), "000000000003\xBA");
}

TEST_F(PageSelect, CharactersPastTheTwelfthAreNotTaken) {
  // Read whole, the entry would be page 39 and show the end of the document.
  EXPECT_EQ(TopAfter("0000000000039\r"), "Line 47");
}

TEST_F(PageSelect, HugeNumbersDoNotOverflow) {
  EXPECT_EQ(TopAfter("999999999999\r"), "Line 189");
  EXPECT_EQ(TopAfter("-99999999999\r"), "Line 1");
}

using Help = ViewerTest;

TEST_F(Help, ShowsTheKeysUntilAKeyIsPressed) {
  WriteFile("DOC.TXT", NumberedLines(100));
  Script().Extended(scan::kPgDn).Type("h");
  EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(3), "   -----------------------  HELP SCREEN For DOCPAGE  -----------------------");
  EXPECT_EQ(Row(5), "   SCREEN MOVEMENTS:");
  EXPECT_EQ(Row(6), std::string(21, ' ') + "PgUp & PgDn         = Scroll Up and Down One Page");
  EXPECT_EQ(Row(8), std::string(21, ' ') + "Home & End          = Top and Bottom of File");
  EXPECT_EQ(Row(10), std::string(21, ' ') + "Mouse (Left Button) = Scroll Up and Down One Page");
  EXPECT_EQ(Row(12),
            std::string(21, ' ') + "n & N               = Repeat Search, Same or Other Way");
  EXPECT_EQ(Row(14), "   Page Select = P key = Pressing the P key will display a box asking for");
  EXPECT_EQ(Row(15), "                         the desired page number.  The display will move");
  EXPECT_EQ(Row(16), "                         to the top line of the desired page.");
  EXPECT_EQ(Row(17), "");
  EXPECT_EQ(Row(18),
            "   Search = / or ? key = Pressing / or ? will display a box asking for the text");
  EXPECT_EQ(Row(19),
            "                         to find.  / searches down the file and ? searches up.");
  EXPECT_EQ(Row(20), "");
  EXPECT_EQ(Row(21), "   Help = H key = This Screen");
  EXPECT_EQ(Row(23), std::string(23, ' ') + "--- Press Any Key To Continue ---");
  EXPECT_EQ(Row(24), "");
  EXPECT_EQ(Screen().At(3, 4), (Cell{'-', 14, 1}));
  EXPECT_EQ(StatusNumber(), "24");  // the status line stays
}

TEST_F(Help, MouseDoesNotEndItAKeyDoes) {
  WriteFile("DOC.TXT", NumberedLines(100));
  Script().Extended(scan::kPgDn).Type("h").Click(13, 41, 1).Click(13, 41, 2);
  EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  EXPECT_EQ(Row(21), "   Help = H key = This Screen");
  // The presses made during the help are dropped, so the right one does not end the viewer
  // once a key has closed the help.
  Script().Extended(scan::kPgDn).Type("h").Click(13, 41, 1).Click(13, 41, 2).Type("z");
  EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  EXPECT_EQ(Row(2), "Line 24");
}

TEST_F(Help, AnyKeyGoesBackToThePage) {
  WriteFile("DOC.TXT", NumberedLines(100));
  Script().Extended(scan::kPgDn).Type("hz");
  EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  EXPECT_EQ(Row(2), "Line 24");
  EXPECT_EQ(Row(21), "Line 43");
}

}  // namespace
}  // namespace temprix::testing
