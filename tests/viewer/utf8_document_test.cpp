// Documents written in UTF-8 on the viewer's screen, and code-page-437 documents as before.
#include "tests/viewer/viewer_harness.h"

#include "platform/cp437.h"

namespace temprix::testing {
namespace {

class Utf8Document : public ViewerTest {
 protected:
  // Shows the document and returns rows 2 to `last`, as UTF-8 for the pictures here.
  std::vector<std::string> Shown(const std::string& bytes, int last) {
    WriteFile("READ.ME", bytes);
    Script().Type("z");  // a key that only redraws, once the whole document is in
    EXPECT_EQ(Run({"READ.ME"}), kScriptEnded);
    std::vector<std::string> rows;
    for (int row = 2; row <= last; ++row) rows.push_back(Cp437ToUtf8(Row(row)));
    return rows;
  }
};

using Rows = std::vector<std::string>;

TEST_F(Utf8Document, EachCharacterIsItsGlyph) {
  const std::string text =
      "Café crème, naïve façade, Ångström, Σ and µ\r\n"
      "┌────┬────┐ ╔═══╗ ░▒▓█\n"
      "│ ok │ ½° │ ║ ≥ ║ ←↑→\n"
      "No glyph: € ✓ 日本 😀 end\n";
  EXPECT_EQ(Shown(text, 6),
            (Rows{"Café crème, naïve façade, Ångström, Σ and µ", "┌────┬────┐ ╔═══╗ ░▒▓█",
                  "│ ok │ ½° │ ║ ≥ ║ ←↑→", "No glyph: ■ ■ ■■ ■ end", ""}));
  // One cell a character: the accented line is as long on the screen as it reads.
  EXPECT_EQ(Screen().At(2, 4).ch, 0x82);   // é
  EXPECT_EQ(Screen().At(2, 43).ch, 0xE6);  // µ, the last of 43 characters
  EXPECT_EQ(Screen().At(2, 44).ch, ' ');
}

TEST_F(Utf8Document, TheDisplayWidthCountsCharacters) {
  std::string hundred, seventyNine;
  for (int i = 0; i < 100; ++i) hundred += "é";
  for (int i = 0; i < 79; ++i) seventyNine += "─";
  EXPECT_EQ(Shown(hundred + "\r\n" + seventyNine + "\r\nnext\r\n", 6),
            (Rows{hundred.substr(0, 2 * 79), hundred.substr(0, 2 * 21), seventyNine, "", "next"}));
  EXPECT_EQ(Screen().At(2, 79).ch, 0x82);
  EXPECT_EQ(Screen().At(2, 80).ch, ' ');
}

TEST_F(Utf8Document, ByteOrderMarkIsSkipped) {
  EXPECT_EQ(Shown("\xEF\xBB\xBFplain text\r\nsecond\r\n", 3), (Rows{"plain text", "second"}));
  EXPECT_EQ(Shown("\xEF\xBB\xBF"
                  "Grüße\n",
                  2),
            (Rows{"Grüße"}));
}

TEST_F(Utf8Document, CodePageDocumentsStayAsTheyWere) {
  // Bytes that are no UTF-8 anywhere make the whole document code page 437: the UTF-8 on
  // its first page shows byte by byte too, and so does a mark at its start.
  EXPECT_EQ(Shown("\x82t\x82 \xC9\xCD\xBB \xB0\xB1\r\n", 2), (Rows{"été ╔═╗ ░▒"}));
  const std::string late = "Café\r\n" + NumberedLines(300) + "caf\x82\r\n";
  EXPECT_EQ(Shown(late, 3), (Rows{"Caf├⌐", "Line 1"}));
  EXPECT_EQ(Shown("\xEF\xBB\xBF"
                  "caf\xC3\xA9 \xFF\r\n",
                  2),
            (Rows{"∩╗┐caf├⌐ \u00A0"}));
  // Past the first block the file is read: the reading begins again from the start.
  const std::string far = "Grüße\r\n" + std::string(70000, 'x') + "\r\n\x8E\r\n";
  EXPECT_EQ(Shown(far, 2), (Rows{"Gr├╝├ƒe"}));
  // ASCII alone reads the same either way, control characters included.
  EXPECT_EQ(Shown("tab\there\x01\r\n", 2), (Rows{"tab○here☺"}));
}

TEST_F(Utf8Document, SearchFindsTheGlyphsAsShown) {
  WriteFile("READ.ME", NumberedLines(40) + "Die Straße nach Zürich\r\n" + NumberedLines(40));
  Script().Type("/Z\x9Arich\r");  // ü as the keyboard gives it, in code page 437
  EXPECT_EQ(Run({"READ.ME"}), kScriptEnded);
  EXPECT_EQ(Cp437ToUtf8(Row(2)), "Die Straße nach Zürich");
  EXPECT_EQ(Screen().At(2, 17), (Cell{'Z', 14, 3}));
  EXPECT_EQ(Screen().At(2, 18), (Cell{0x81, 14, 3}));
}

}  // namespace
}  // namespace temprix::testing
