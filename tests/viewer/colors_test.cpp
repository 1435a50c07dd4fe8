// The viewer's colours from TEMPRIX.CFG on the screen: bars, page, and colours switched off.
#include "tests/viewer/viewer_harness.h"

#include "platform/keyboard.h"

namespace temprix::testing {
namespace {

// Each test writes a TEMPRIX.CFG, then has the viewer show a document and compares sample cells
// with the expected characters and colours. The file must be in place before the run that reads
// it.
class Colors : public ViewerTest {
 protected:
  void ShowDocument() {
    WriteFile("DOC.TXT", NumberedLines(50));
    EXPECT_EQ(Run({"DOC.TXT"}), kScriptEnded);
  }
  // Row 2 is sampled at its blank end and row 24 at the L that begins its text, so the document
  // needs at least 23 lines.
  void ExpectColors(Cell bar, Cell page) {
    EXPECT_EQ(Screen().At(1, 1), bar);
    EXPECT_EQ(Screen().At(1, 80), bar);
    EXPECT_EQ(Screen().At(25, 80), bar);
    EXPECT_EQ(Screen().At(2, 80), page);
    EXPECT_EQ(Screen().At(24, 1), (Cell{'L', page.fg, page.bg}));
  }
  static std::string ConfigWith(const char* text, const char* back, const char* highlight,
                                const char* display) {
    return std::string("DATA\\\r\n") + text + "\r\n" + back + "\r\n" + highlight +
           "\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\n" + display + "\r\n";
  }
};

TEST_F(Colors, BarsAndPageFromTheConfiguration) {
  WriteFile("TEMPRIX.CFG", ConfigWith("15", "4", "2", "NO"));
  ShowDocument();
  ExpectColors({' ', 15, 2}, {' ', 15, 4});
}

TEST_F(Colors, DisplayOptionYesTakesYellowOnBlueWithCyanBars) {
  WriteFile("TEMPRIX.CFG", ConfigWith("15", "4", "2", "YES"));
  ShowDocument();
  ExpectColors({' ', 14, 3}, {' ', 14, 1});
}

TEST_F(Colors, TextColor100LeavesTheConsoleColours) {
  WriteFile("TEMPRIX.CFG", ConfigWith("100", "4", "2", "NO"));
  // No Enter follows, so the page-select box is still open at the end and its corner can be
  // checked below.
  Script().Type("p3");
  ShowDocument();
  ExpectColors({' ', 7, 0}, {' ', 7, 0});
  EXPECT_EQ(Screen().At(10, 23), (Cell{0xC9, 7, 0}));
}

TEST_F(Colors, ConfigurationEndingBeforeItemFourGivesBlackBars) {
  WriteFile("TEMPRIX.CFG", "DATA\\\r\n14\r\n1\r\n");
  ShowDocument();
  // The missing highlight counts as 0, while text 14 and background 1 still apply.
  ExpectColors({' ', 14, 0}, {' ', 14, 1});
}

TEST_F(Colors, RefusedColoursAreLeftOffAltogether) {
  // A background the palette does not have: neither pair is used, rather than one of them.
  WriteFile("TEMPRIX.CFG", ConfigWith("14", "1", "12", "NO"));
  ShowDocument();
  ExpectColors({' ', 7, 0}, {' ', 7, 0});
  // A display without colour refuses them all.
  WriteFile("TEMPRIX.CFG", ConfigWith("14", "1", "3", "NO"));
  EXPECT_EQ(Run({"DOC.TXT"}, false), kScriptEnded);
  ExpectColors({' ', 7, 0}, {' ', 7, 0});
}

}  // namespace
}  // namespace temprix::testing
