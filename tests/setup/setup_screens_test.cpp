// SETUP on the headless machine: the screen, editing by keys and by mouse, refusals, saving
// and leaving, and what TEMPRIX reads afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/configuration.h"
#include "platform/keyboard.h"
#include "setup/config_file.h"
#include "setup/config_items.h"
#include "setup/setup_editor.h"
#include "tests/support/machine.h"
#include "tests/support/writes_refused.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::ScriptEnded;

const std::string kBackspaces(5, '\b');  // enough to clear "DATA\"

// The lengths are compared first because the subtraction would wrap round for a text shorter than
// its end.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One machine serves a whole test. Each further Run starts SETUP afresh on the file the last one
// left, while messages, the recorded sounds and the count of presents add up over the runs.
class SetupScreens : public ::testing::Test {
 protected:
  SetupScreens() {
    // Records the message row on every present, but only when it differs from the last one kept. A
    // message that comes back after another is therefore counted again. A blank row becomes an
    // empty string, since npos + 1 is 0.
    m.console.onPresent = [this](const TextScreen& s, Millis) {
      std::string message = s.RowText(21, 4, 78);
      message.erase(message.find_last_not_of(' ') + 1);
      if (messages.empty() || messages.back() != message) messages.push_back(message);
    };
  }

  // Runs SETUP to its end (true) or until it waits on a script that has run out (false).
  bool Run(std::vector<std::string> args = {"Q"}) {
    try {
      // Set only when SETUP returns; a run cut short by the script's end leaves the earlier value,
      // -1 at first. Other exceptions, such as Spinning, are not caught here and fail the test.
      status = RunSetupEditor(m.host, args);
      return true;
    } catch (const ScriptEnded&) {
      return false;
    }
  }
  testing::ScriptedConsole& Script() { return m.console; }
  // A row inside the frame (or from..to), trailing blanks left off.
  std::string Row(int row, int from = 2, int to = 78) {
    std::string text = m.Row(row, from, to);
    return text.erase(text.find_last_not_of(' ') + 1);
  }
  bool Shown(const std::string& message) const {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
  }
  const Cell& At(int row, int col) { return m.host.Screen().At(row, col); }

  testing::TestMachine m;
  std::vector<std::string> messages;  // the message line each time it was shown changed
  // Typed keys are taken as fast as they come; a pause lets the screen be shown meanwhile.
  static constexpr Millis kLook{1000};
  int status = -1;
  // The package's TEMPRIX.CFG must equal these bytes: the failed save below compares the untouched
  // file with them.
  const std::string shipped = FormatConfiguration(DefaultConfiguration());
};

TEST_F(SetupScreens, ShowsTheElevenItemsWithTheirValuesAndWhoStartedIt) {
  // With nothing scripted the run ends while SETUP waits, so its screen still stands for the
  // checks. The argument Q is what makes it say it was started from TEMPRIX.
  ASSERT_FALSE(Run({"Q"}));
  EXPECT_EQ(Row(2, 1, 80),
            "\u2551        TEMPRIX SETUP  -  Configuration Editor         "
            "\u2551Started from TEMPRIX \u2551");
  EXPECT_EQ(Row(3, 58, 78), " and goes back to it");
  EXPECT_EQ(Row(3, 2, 56), "                Settings of TEMPRIX.CFG");
  // The items stand on rows 6 (A) to 16 (K), with their letters in column 5 and their values in
  // columns 28 to 52. The rows and columns clicked and read in the other tests follow from this
  // picture.
  EXPECT_EQ(m.Picture(5, 3, 18, 56),
            "╔══════════════════════════════════════════════════╗  \n"
            "║►A  Test file folder    DATA\\                     ║█ \n"
            "║ B  Text color          14                        ║█ \n"
            "║ C  Background color    1                         ║█ \n"
            "║ D  Box color           3                         ║█ \n"
            "║ E  Printer port        LPT1                      ║█ \n"
            "║ F  Mouse setting       YES                       ║█ \n"
            "║ G  Baud rate           1200                      ║█ \n"
            "║ H  Parity              N                         ║█ \n"
            "║ I  Data bits           8                         ║█ \n"
            "║ J  Stop bits           1                         ║█ \n"
            "║ K  Display option      NO                        ║█ \n"
            "╚══════════════════════════════════════════════════╝█ \n"
            "  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ \n");
  EXPECT_EQ(Row(6, 58, 76), "\u2502 (S)ave & Leave \u2502\u2588");
  EXPECT_EQ(Row(10, 58, 76), "\u2502 Esc: No Saving \u2502\u2588");
  EXPECT_EQ(Row(19, 4), "Folder where TEMPRIX keeps test files and print files (.TST, .PNT).");
  // Drawn in the configured colours: yellow text, blue screen, cyan boxes, black shadows.
  EXPECT_EQ(At(19, 4), (Cell{'F', 14, 1}));
  EXPECT_EQ(At(7, 8), (Cell{'T', 14, 3}));
  // Cells hold code page 437 bytes: 0xDB is the full block. The box's shadow is drawn as a black
  // block on the box colour.
  EXPECT_EQ(At(7, 55), (Cell{0xDB, 0, 3}));
  EXPECT_EQ(m.host.Screen().Border(), 1);
}

TEST_F(SetupScreens, SaysWhenItRunsOnItsOwnOrWithoutAUsableFile) {
  // The relative name works because the machine's program directory is the current directory while
  // it lives.
  fs::remove("TEMPRIX.CFG");
  ASSERT_FALSE(Run({}));
  EXPECT_EQ(Row(2, 58, 78), " Started on its own");
  EXPECT_EQ(Row(3, 58, 78), " Leaving ends SETUP");
  EXPECT_TRUE(EndsWith(Row(3, 2, 56), " No TEMPRIX.CFG yet: the default settings"));
  EXPECT_EQ(Row(6, 28, 52), "DATA\\");

  // Three lines: TEMPRIX would take every default, and so the editor shows them.
  m.WriteFile("TEMPRIX.CFG", "TESTS\\\r\n7\r\n0\r\n");
  // A lower-case q counts as Q.
  ASSERT_FALSE(Run({"q"}));
  EXPECT_EQ(Row(2, 58, 78), "Started from TEMPRIX");
  EXPECT_TRUE(EndsWith(Row(3, 2, 56), " TEMPRIX.CFG is incomplete: the default settings"));
  EXPECT_EQ(Row(6, 28, 52), "DATA\\");
  EXPECT_EQ(Row(7, 28, 52), "14");
}

// The keys and the stored value differ where SETUP tidies what was typed: 07 is kept as 7 and com3
// as COM3.
struct EditCase {
  std::string keys;  // after the item's letter, before Enter
  ConfigItem item;
  std::string stored;
};

class SetupEditsByKeys : public SetupScreens, public ::testing::WithParamInterface<EditCase> {};

TEST_P(SetupEditsByKeys, TypedValueIsSavedAndTemprixReadsItBack) {
  const EditCase& c = GetParam();
  // The item's letter opens its field, Enter takes the value, and S is then a command again, which
  // saves and leaves.
  Script().Type(std::string(1, Describe(c.item).key) + c.keys).Enter().Type("S");
  ASSERT_TRUE(Run());
  EXPECT_EQ(status, 0);
  Configuration expected = DefaultConfiguration();
  SetItem(expected, c.item, c.stored);
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), FormatConfiguration(expected));
  EXPECT_EQ(Row(1, 1, 80), "TEMPRIX.CFG saved.");

  // Reading the file back through the configuration reader checks that what SETUP writes is also
  // understood, not only that the bytes are as formatted.
  std::optional<Configuration> temprixReads = ReadConfigurationFile(m.host.Files());
  ASSERT_TRUE(temprixReads);
  EXPECT_EQ(*temprixReads, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfItem, SetupEditsByKeys,
                         ::testing::Values(EditCase{kBackspaces + "TESTS\\", ConfigItem::DataPath,
                                                    "TESTS\\"},
                                           EditCase{kBackspaces, ConfigItem::DataPath, ""},
                                           EditCase{"100", ConfigItem::TextColor, "100"},
                                           EditCase{"4", ConfigItem::BackColor, "4"},
                                           EditCase{"07", ConfigItem::HighlightColor, "7"},
                                           EditCase{"com3", ConfigItem::PrinterPort, "COM3"},
                                           EditCase{"no", ConfigItem::MouseSetting, "NO"},
                                           EditCase{"9600", ConfigItem::BaudRate, "9600"},
                                           EditCase{"m", ConfigItem::Parity, "M"},
                                           EditCase{"7", ConfigItem::DataBits, "7"},
                                           EditCase{"2", ConfigItem::StopBits, "2"},
                                           EditCase{"yes", ConfigItem::DisplayOption, "YES"}));

struct RefusalCase {
  std::string keys;
  ConfigItem item;
  std::string message;
};

class SetupRefuses : public SetupScreens, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SetupRefuses, ARefusedValueIsExplainedAndChangesNothing) {
  const RefusalCase& c = GetParam();
  // The refused value, then Esc out of the field and save: the file is as before.
  Script().Type(std::string(1, Describe(c.item).key) + c.keys).Enter().After(kLook).Esc().Type("S");
  ASSERT_TRUE(Run());
  // The pause after Enter matters here: without it Esc could follow before the refusal was ever
  // presented, and it would not be among the recorded messages.
  EXPECT_TRUE(Shown(c.message)) << ::testing::PrintToString(messages);
  EXPECT_FALSE(Shown("Changed. S saves the settings; Esc leaves the file as it was."));
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), shipped);
  // The cue is three recorded sounds, so the count also fails if the refusal sounded twice or
  // anything else was played.
  EXPECT_EQ(m.sound.played.size(), 3u) << "the error cue";
}

// Several values lie just outside their range: 16 after 15 for the text, 8 after 7 for the
// background, 9 after 8 for the data bits. The long folder has 80 characters against 78 allowed,
// and two backspaces turn NO into an empty value.
INSTANTIATE_TEST_SUITE_P(
    EveryKindOfItem, SetupRefuses,
    ::testing::Values(
        RefusalCase{"TESTS", ConfigItem::DataPath,
                    "The folder must end with \\ (or be empty for the program folder)."},
        RefusalCase{std::string(79, 'D') + "\\", ConfigItem::DataPath,
                    "The folder may be at most 78 characters long."},
        RefusalCase{kBackspaces + "A,B\\", ConfigItem::DataPath,
                    "The folder may not hold , \" * ? < > | : or control characters."},
        RefusalCase{"16", ConfigItem::TextColor,
                    "Text color must be a number from 0 to 15, or 100 for no colors."},
        RefusalCase{"8", ConfigItem::BackColor, "Background color must be a number from 0 to 7."},
        RefusalCase{"x", ConfigItem::HighlightColor, "Box color must be a number from 0 to 7."},
        RefusalCase{"LPT9", ConfigItem::PrinterPort,
                    "Printer port must be LPT1 to LPT3, COM1 to COM4, or FILE."},
        RefusalCase{"maybe", ConfigItem::MouseSetting, "Mouse setting must be YES or NO."},
        RefusalCase{"19200", ConfigItem::BaudRate,
                    "Baud rate must be 300, 600, 1200, 1800, 2400, 4800 or 9600."},
        RefusalCase{"Q", ConfigItem::Parity, "Parity must be N, E, O, M or S."},
        RefusalCase{"9", ConfigItem::DataBits, "Data bits must be 5, 6, 7 or 8."},
        RefusalCase{"3", ConfigItem::StopBits, "Stop bits must be 1 or 2."},
        RefusalCase{"\b\b", ConfigItem::DisplayOption, "Display option must be YES or NO."}));

TEST_F(SetupScreens, ChoosesAValueWithTheArrowsAndShowsTheChoices) {
  // From LPT1 the three steps go to LPT2, LPT3 and COM1. No Enter follows, so the field is still
  // open, with its brackets, when the script ends.
  Script().Type("E").Extended(scan::kRight).Extended(scan::kRight).Extended(scan::kRight);
  ASSERT_FALSE(Run());
  EXPECT_EQ(Row(10, 4, 53), "\u25BAE  Printer port       [COM1                     ]");
  EXPECT_EQ(Row(20, 4), " LPT1   LPT2   LPT3  [COM1]  COM2   COM3   COM4   FILE");

  // A fresh run: two steps right and Enter.
  Script().Type("E").Extended(scan::kRight).Extended(scan::kRight).Enter().Type("s");
  // The COM1 of the first run was never taken, so this run starts from LPT1 again and two steps
  // reach LPT3.
  ASSERT_TRUE(Run());
  Configuration expected = DefaultConfiguration();
  expected.printerPort = "LPT3";
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), FormatConfiguration(expected));
}

// Item E is on row 10. FILE is the eighth choice, so its cells start at column 4 + 7 * 7 = 53 and
// a click at column 55 falls inside them. Item G is on row 12, and the save button covers row 6
// from column 58.
TEST_F(SetupScreens, EditsByMouse) {
  // A click on the printer port's row opens its field; a click on a choice takes it; the
  // wheel steps the next item's value; a right click is Enter; the Save button saves.
  Script().Click(10, 20).Click(20, 55);  // "FILE": cells " LPT1 " from column 4, 7 apart
  Script().Click(12, 10).Wheel(12, 10, 3).Click(12, 10, 2);  // 1200, 1800, 2400, 4800
  Script().Click(6, 65);
  ASSERT_TRUE(Run());
  Configuration expected = DefaultConfiguration();
  expected.printerPort = "FILE";
  expected.baudRate = "4800";
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), FormatConfiguration(expected));
}

// No Enter is typed, so the field of item G is still open when the save button is clicked. The
// click has to take 2400 before it saves, or the file would keep 1200.
TEST_F(SetupScreens, AClickElsewhereTakesTheTypedValueFirst) {
  Script().Type("G2400").Click(6, 65);
  ASSERT_TRUE(Run());
  Configuration expected = DefaultConfiguration();
  expected.baudRate = "2400";
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), FormatConfiguration(expected));
}

TEST_F(SetupScreens, EscLeavesWithoutWriting) {
  // A file in another form TEMPRIX reads: any write would change its bytes.
  const std::string commas = "\"DATA\\\",14,1,3,LPT1,YES,1200,N,8,1,NO\r\n";
  // Only the lower-case name is left, so SETUP has to find the file whatever the case of its name.
  fs::remove("TEMPRIX.CFG");
  m.WriteFile("temprix.cfg", commas);
  // The time of the last write would also give away a rewrite with the very same bytes.
  const auto written = fs::last_write_time("temprix.cfg");

  Script().Esc();
  ASSERT_TRUE(Run());
  EXPECT_EQ(Row(1, 1, 80), "TEMPRIX.CFG not changed.");

  // With a change it asks first; any key but Y stays, and Y leaves.
  Script().Type("C5").Enter().Esc().After(kLook).Type("n").Esc().After(kLook).Type("y");
  ASSERT_TRUE(Run());
  // The question counts twice because another message stood on the row after the n; the pauses let
  // it be presented before each answer.
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       "Leave without saving the changes?  Y: leave   any other key: stay"),
            2);
  // Both buttons together are Esc too.
  Script().Press(8, 20, 1).Press(8, 20, 3).Release(8, 20);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Row(1, 1, 80), "TEMPRIX.CFG not changed.");

  EXPECT_EQ(m.ReadFile("temprix.cfg"), commas);
  // Holds over all three runs: the file was not rewritten, and no second file appeared beside it
  // under either name.
  EXPECT_EQ(fs::last_write_time("temprix.cfg"), written);
  EXPECT_FALSE(fs::exists("temprix.cfg.$$$"));
  EXPECT_FALSE(fs::exists("TEMPRIX.CFG"));
}

TEST_F(SetupScreens, ShowsNewColoursAtOnce) {
  // While the background is chosen it already shows; Esc takes it back.
  Script().Type("C").Extended(scan::kRight);
  ASSERT_FALSE(Run());
  // One step right from the default background 1 gives 2, shown although Enter has not taken it.
  EXPECT_EQ(At(19, 4).bg, 2);
  Script().Type("C").Extended(scan::kRight).Esc();
  // Esc inside a field only closes the field, so SETUP is still running and the script runs out.
  ASSERT_FALSE(Run());
  EXPECT_EQ(At(19, 4).bg, 1);

  // Taken: text white on red, boxes brown.
  Script().Type("B15").Enter().Type("C4").Enter().Type("D6").Enter();
  ASSERT_FALSE(Run());
  // Row 23 is the frame's lower edge and shows the screen's colours; the cell on row 7 lies in the
  // items' box and shows the box colour behind the same text colour. The border follows the
  // background.
  EXPECT_EQ(At(23, 10), (Cell{0xCD, 15, 4}));
  EXPECT_EQ(At(7, 8), (Cell{'T', 15, 6}));
  EXPECT_EQ(m.host.Screen().Border(), 4);
}

TEST_F(SetupScreens, TextColour100SetsNoColourAtAll) {
  // The console keeps its own colours (light grey on black here), the boxes included.
  Script().Type("B100").Enter();
  ASSERT_FALSE(Run());
  EXPECT_EQ(At(23, 10), (Cell{0xCD, 7, 0}));
  EXPECT_EQ(At(8, 8), (Cell{'B', 7, 0}));
  EXPECT_EQ(At(8, 55), (Cell{0xDB, 7, 0}));
}

TEST_F(SetupScreens, ColoursThatHideTheTextAreNotUsedForItsOwnScreen) {
  // Text 1 on the default background 1 would be invisible. The item keeps the chosen 1, while
  // SETUP goes on drawing its own screen in 14 on 1.
  Script().Type("B1").Enter();
  ASSERT_FALSE(Run());
  EXPECT_TRUE(Shown("These colors would hide the text: SETUP itself shows its own."));
  EXPECT_EQ(At(23, 10), (Cell{0xCD, 14, 1}));
  EXPECT_EQ(Row(7, 28, 52), "1");
}

TEST_F(SetupScreens, ADisplayWithoutColourGetsNone) {
  // Only the first capability differs from the fixture's console. Run drives the fixture's
  // machine, so this one is started by hand. Being local, it is destroyed before the fixture's,
  // which keeps the changes of current directory properly nested.
  testing::TestMachine mono({false, true, true, false});
  try {
    RunSetupEditor(mono.host, {"Q"});
  } catch (const ScriptEnded&) {
  }
  EXPECT_EQ(mono.host.Screen().At(19, 4), (Cell{'F', 7, 0}));
  EXPECT_EQ(mono.Row(6, 4, 8), "►A  T");
}

TEST_F(SetupScreens, ValuesTheProgramsCannotUseAreMarkedAndMustBeChangedBeforeSaving) {
  // Two values are unusable: background 9 is out of range, and the display option is in lower
  // case. The rest are the defaults, so the file expected at the end differs from them in the
  // background alone.
  const std::string odd = "DATA\\\r\n14\r\n9\r\n3\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nno\r\n";
  m.WriteFile("TEMPRIX.CFG", odd);
  ASSERT_FALSE(Run());
  EXPECT_TRUE(Shown("Items marked ! hold values the programs cannot use: change them."));
  // The mark stands in column 27, just before the value.
  EXPECT_EQ(Row(8, 27, 29), "!9");
  EXPECT_EQ(Row(16, 27, 30), "!no");

  // The first S is refused for item C, which is then mended, and the second S gets as far as item
  // K. The pause lets the first refusal be shown before the next key replaces it; the second stays
  // up while the run waits at the script's end.
  Script().Type("S").After(kLook).Type("C2").Enter().Type("S");
  ASSERT_FALSE(Run());
  EXPECT_TRUE(Shown("Item C: Background color must be a number from 0 to 7."));
  EXPECT_TRUE(Shown("Item K: write it as NO (K, then Enter)."));
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), odd);

  // The run before saved nothing, so item C has to be mended again. For item K, Enter alone is
  // enough: it takes the old no and stores it as NO.
  Script().Type("C2").Enter().Type("K").Enter().Type("S");
  ASSERT_TRUE(Run());
  Configuration expected = DefaultConfiguration();
  expected.backColor = 2;
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), FormatConfiguration(expected));
}

TEST_F(SetupScreens, TypingReplacesTheOldValueAndTheEditingKeysChangeIt) {
  Script().Type("ATESTS\\").Enter();
  Script().Type("A").Extended(scan::kHome).Type("C:\\").Enter();
  Script().Type("E").Key("\b").Type("2").Enter().Type("S");
  ASSERT_TRUE(Run());
  Configuration expected = DefaultConfiguration();
  expected.dataPath = "C:\\TESTS\\";
  expected.printerPort = "LPT2";
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), FormatConfiguration(expected));
}

TEST_F(SetupScreens, AFolderThatDoesNotExistIsTakenWithANote) {
  Script().Type("A" + kBackspaces + "TESTS\\").Enter();
  ASSERT_FALSE(Run());
  // The machine has only a DATA folder. A missing folder brings a note, not a refusal, so the
  // value still stands in the item.
  EXPECT_TRUE(Shown("Note: there is no folder TESTS\\ yet; TEMPRIX needs one."));
  EXPECT_EQ(Row(6, 28, 34), "TESTS\\");
}

TEST_F(SetupScreens, ALongFolderScrollsInItsFieldAndIsSavedWhole) {
  // 3 + 69 + 6 characters make 78, the longest folder SETUP accepts.
  const std::string folder = "C:\\" + std::string(69, 'F') + "\\LAST\\";
  ASSERT_EQ(folder.size(), 78u);
  const std::string typing = "A" + kBackspaces + folder;
  Script().Type(typing);
  ASSERT_FALSE(Run());
  // The field's end, with the cursor's cell after the last character.
  EXPECT_EQ(Row(6, 27, 53), "[" + std::string(18, 'F') + "\\LAST\\ ]");
  // The field has 25 cells, columns 28 to 52. The last 24 characters and the blank cell for the
  // cursor fill it, so the cursor stands in column 52.
  EXPECT_EQ(m.host.Screen().CursorCol(), 52);
  EXPECT_EQ(Row(22, 4), "Type a new folder or edit it (← → Del)   Enter: take it   Esc: undo");
  // Each run starts from the file, which still says DATA\, so the five backspaces are needed
  // again.
  Script().Type(typing).Enter();
  ASSERT_FALSE(Run());
  // Outside its field the folder shows its beginning: 22 characters and three dots fill the 25
  // cells.
  EXPECT_EQ(Row(6, 28, 52), "C:\\" + std::string(19, 'F') + "...");
  Script().Type(typing).Enter().Type("S");
  ASSERT_TRUE(Run());
  std::optional<Configuration> temprixReads = ReadConfigurationFile(m.host.Files());
  ASSERT_TRUE(temprixReads);
  EXPECT_EQ(temprixReads->dataPath, folder);
}

TEST_F(SetupScreens, AFailedSaveIsReportedAndTheOldFileStays) {
  Script().Type("J2").Enter().Type("S");
  {
    // The limit must end with this block, or the second save below would fail as well.
    WritesRefused full;
    ASSERT_FALSE(Run());
  }
  EXPECT_TRUE(Shown("TEMPRIX.CFG cannot be written here; the old file is unchanged."));
  EXPECT_EQ(m.ReadFile("TEMPRIX.CFG"), shipped);
  EXPECT_EQ(Row(15, 28, 52), "2") << "still editing, the change kept";
  // A new run reads the old file, so the change kept on the earlier screen has to be typed again.
  Script().Type("J2").Enter().Type("S");
  ASSERT_TRUE(Run());
  EXPECT_NE(m.ReadFile("TEMPRIX.CFG"), shipped);
}

TEST_F(SetupScreens, WaitsWithoutSpinning) {
  // With nothing typed, each pass of the wait blocks in the host until the next second: in
  // two minutes of fake time the screen is shown about once a second, not thousands of times.
  ASSERT_FALSE(Run());
  // Giving up takes a little over 120 seconds of fake time, so about 120 presents are expected;
  // 200 leaves room for a few more.
  EXPECT_LT(m.console.presents, 200);
}

}  // namespace
}  // namespace temprix
