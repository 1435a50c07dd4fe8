// The print menu and its ways in and out: the print-file name prompt, the help screen, the
// notice for an incomplete test, the progress box, the chart's next-profile question and
// the printer error screen with its retry.
#include <filesystem>
#include <fstream>

#include "screens/printing/progress_box.h"
#include "tests/screens/printing_harness.h"
#include "ui/frame.h"

namespace temprix {
namespace {

using printing_test::PrintingMachine;
using printing_test::ReadPrintingFixture;
using printing_test::ScopedEnv;
namespace fs = std::filesystem;

// With the FILE port and no base name, printing starts by asking for one. An empty script makes
// Run return while the prompt waits, and the next Run starts from StartPrinting again on the same
// machine.
TEST(PrintFileName, TheTypedNameNamesThePrintFile) {
  PrintingMachine pm;
  pm.p.fileBaseName.clear();
  pm.Run();
  EXPECT_EQ(pm.m.Row(10, 19, 60), "Enter A File Name ( 8 Or Less Characters )");
  EXPECT_EQ(pm.m.Row(15, 19, 37), "Enter File Name: ? ");
  // Typing stops at the box's edge.
  pm.m.console.Type(std::string(120, 'x'));
  pm.Run();
  // Columns 38 to 80 are 43 cells: 24 letters of the 120 typed fill columns 38 to 61, the border
  // stands at 62, its shadow at 63, and 17 blanks follow.
  EXPECT_EQ(pm.m.Row(15, 38, 80), std::string(24, 'x') + "│█" + std::string(17, ' '));

  PrintingMachine typed;
  typed.p.fileBaseName.clear();
  // The order of the steps shows in the result. Leading blanks do not count towards the eight: "my
  // file.x" is cut to "my file.", which loses its blank and stop and becomes "MYFILE". Removing
  // blanks and stops before the cut would give "MYFILEX", and counting the leading blanks would
  // give "MYFIL".
  typed.m.console.Type("  my file.x\r");
  typed.Run();
  EXPECT_TRUE(typed.AtPrintMenu());
  EXPECT_EQ(typed.p.fileBaseName, "MYFILE") << "cut to eight, then blanks and stops removed";
  // The program keeps the DOS spelling with a backslash, while the file itself must turn up in the
  // DATA folder of the machine's own directory.
  EXPECT_EQ(typed.p.print.printDevice, "DATA\\MYFILE.PNT");
  EXPECT_TRUE(std::filesystem::exists(typed.m.dir.Path() / "DATA" / "MYFILE.PNT"));
}

TEST(PrintFileName, ANameThatIsNoFileOfTheDataFolderIsRefusedAndAskedAgain) {
  // Blanks and full stops go as at saving; what then still points out of the data folder,
  // or names nothing, opens nothing: the printer error, and the retry asks for a name.
  std::filesystem::remove("/tmp/PWN.PNT");
  // After blanks and stops are removed, "..\X" still has its backslash, "C:X" its drive and "A*"
  // its wildcard, while ". ." has nothing left.
  for (const char* typed : {"\\TMP\\PWN", "..\\X", "C:X", "A*", ". ."}) {
    PrintingMachine pm;
    pm.p.config.dataPath = "";
    pm.p.fileBaseName.clear();
    pm.m.console.Type(std::string(typed) + "\r");
    pm.Run();
    EXPECT_TRUE(pm.AtPrinterError()) << typed;
    EXPECT_FALSE(pm.p.print.output) << typed;
    // The refused name must not be kept: with a base name set, the retry below would not stop at
    // the prompt.
    EXPECT_EQ(pm.p.fileBaseName, "") << typed;
    // Any key but Esc there starts printing again.
    pm.Run({Screen::StartPrinting});
    EXPECT_EQ(pm.m.Row(15, 19, 37), "Enter File Name: ? ") << typed;
    EXPECT_TRUE(std::filesystem::is_empty(pm.m.dir.Path() / "DATA")) << typed;
  }
  // Together with the removal at the top this speaks for the present run only, since a file left
  // by an earlier run is already gone.
  EXPECT_FALSE(std::filesystem::exists("/tmp/PWN.PNT"));
}

// The "P" is the main menu's key and takes the program to the name prompt; the rest is typed
// there. Had "eXiT" been taken as a name, a print file would stand in the DATA folder.
TEST(PrintFileName, ExitInAnyCaseGoesBackWithoutOpeningAnything) {
  PrintingMachine pm;
  pm.p.fileBaseName.clear();
  pm.m.console.Type("P").Type("eXiT\r");
  pm.Run({Screen::MainMenu});
  EXPECT_TRUE(pm.AtMainMenu());
  EXPECT_EQ(pm.p.print.printNameExit, 0);
  EXPECT_EQ(pm.p.fileBaseName, "");
  EXPECT_FALSE(pm.p.print.output);
  EXPECT_EQ(pm.p.scope, ErrorScope::General);
  EXPECT_TRUE(std::filesystem::is_empty(pm.m.dir.Path() / "DATA"));
}

// The fixture already has the base name SMITH, so "P" leads from the main menu to the print menu
// without the name prompt.
TEST(PrintMenu, TheMenuAndItsWaysOut) {
  PrintingMachine pm;
  pm.m.console.Type("P");
  pm.Run({Screen::MainMenu});
  EXPECT_EQ(pm.m.Picture(8, 4, 17, 61),
            "┌────────┐    ╔══════════════════════════════════════════╗\n"
            "│ (H)elp │█   ║                PRINT MENU                ║\n"
            "└────────┘█   ╟──────────────────────────────────────────╢\n"
            "  ▀▀▀▀▀▀▀▀▀   ║           (F)inal Score Sheet            ║\n"
            "              ╟──────────────────────────────────────────╢\n"
            "              ║        (P)ersonality  Strengths &        ║\n"
            "              ║             Weaknesses Chart             ║\n"
            "              ╟──────────────────────────────────────────╢\n"
            "              ║           (R)eturn To Main Menu          ║\n"
            "              ╚══════════════════════════════════════════╝\n");
  // The wait map decides which screen areas answer to clicks. The print menu uses 7; the
  // next-profile question further down uses 13.
  EXPECT_EQ(pm.p.shell.lastWaitMap, 7);
  EXPECT_EQ(pm.p.scope, ErrorScope::Printing);
  // The output is opened before the menu waits, not when a report is chosen. Each way out
  // therefore has to close it and put the error scope back to General, as the loop below checks.
  EXPECT_TRUE(pm.p.print.output);

  for (std::string key : {"R", "r", "\x1b"}) {
    PrintingMachine leave;
    leave.m.console.Key(key);
    leave.Run();
    EXPECT_TRUE(leave.AtMainMenu()) << key;
    EXPECT_FALSE(leave.p.print.output) << key;
    EXPECT_EQ(leave.p.scope, ErrorScope::General) << key;
  }
}

// Each stage uses a fresh machine and plays the keys from the start, because Run stops only when
// its script is used up. In "HX" the "X" is spent on leaving the help and is not read as a menu
// key.
TEST(PrintMenu, HelpAndClicks) {
  PrintingMachine pm;
  pm.m.console.Type("H");
  pm.Run();
  EXPECT_EQ(pm.m.Row(7, 5, 74),
            "(F)inal Score Sheet.......Will Print A Listing Of All Words Indicating");
  EXPECT_EQ(pm.m.Row(17, 5, 70),
            "  ** To Print A Blank Test Form Run The Program Called FORM.EXE **");
  EXPECT_EQ(pm.m.Row(19, 19, 61), " Press Any Key Or Mouse Button To Continue ");
  PrintingMachine back;
  back.m.console.Type("HX");
  back.Run();
  EXPECT_TRUE(back.AtPrintMenu());
  // Row 7 lies just above the menu panel, which starts at row 8, so drawing the menu would not
  // cover help text left there.
  EXPECT_EQ(back.m.Row(7, 5, 20), std::string(16, ' ')) << "the help was cleared first";

  // A click on "(H)elp" shows the help; any button leaves it; a click on the "Return" row
  // goes to the main menu.
  PrintingMachine clicks;
  // Column 8 of row 9 is the bracket after the H in "(H)elp". Column 20 of row 16 is blank panel
  // to the left of "(R)eturn", which starts at column 30, so the click shows that the row answers
  // outside its label too.
  clicks.m.console.Click(9, 8).Click(3, 3).Click(16, 20);
  clicks.Run();
  EXPECT_TRUE(clicks.AtMainMenu());
  EXPECT_FALSE(clicks.p.print.output);
}

TEST(PrintMenu, AnIncompleteTestIsRefusedWithItsNotice) {
  for (std::string report : {"F", "P"}) {
    PrintingMachine pm;
    pm.p.test.testComplete = 0;
    pm.m.console.Type(report);
    pm.Run();
    EXPECT_EQ(pm.m.Row(12, 17, 61), "YOU MUST COMPLETE THE TEST PRIOR TO PRINTING!") << report;
    // One attention cue is three sounds, and nothing else has played on this machine. A screen
    // shown twice gives six.
    EXPECT_EQ(pm.m.sound.played.size(), 3u) << "the attention cue";
    PrintingMachine after;
    after.p.test.testComplete = 0;
    // The extra "X" dismisses the notice, which leads to the main menu and not back to the print
    // menu.
    after.m.console.Type(report + "X");
    after.Run();
    EXPECT_TRUE(after.AtMainMenu()) << report;
    EXPECT_EQ(after.p.scope, ErrorScope::General);
    EXPECT_FALSE(after.p.print.output);
    EXPECT_EQ(after.PrintFile(), "") << "nothing printed";
    EXPECT_EQ(after.p.test.testComplete, 0);
  }
}

// The box functions are called directly, without running the screens, so the test draws the frame
// and sets progressTotal itself.
TEST(ProgressBox, BoxPercentagesAndBars) {
  PrintingMachine pm;
  DrawMainFrame(pm.p, pm.p.test);
  pm.p.print.progressTotal = 6;
  ShowProgressBox(pm.p);
  auto repeat = [](std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  EXPECT_EQ(pm.m.Picture(17, 16, 22, 64), "┌" + repeat("─", 46) + "┐ \n" +                    //
                                              "│   " + repeat("▓", 40) + "   │█\n" +          //
                                              "│   0" + std::string(37, ' ') + "100  │█\n" +  //
                                              "└" + repeat("─", 46) + "┘█\n" +                //
                                              "  " + repeat("▀", 47) + "\n" +                 //
                                              std::string(17, ' ') + "Percent Complete" +
                                              std::string(16, ' ') + "\n");
  // The box's text on the highlight colour, the shadow black on the back colour.
  const TextScreen& screen = pm.m.host.Screen();
  // Cells hold code page 437 bytes, followed by the text and background colours, whereas Row and
  // Picture give UTF-8. 0xB2 is the shaded block of the empty bar and 0xDF the upper half block of
  // the shadow.
  EXPECT_EQ(screen.At(18, 20), (Cell{0xB2, 14, 3}));
  EXPECT_EQ(screen.At(21, 20), (Cell{0xDF, 0, 1}));
  EXPECT_EQ(screen.At(22, 33), (Cell{'P', 14, 1}));
  // Percentage and bar are each rounded to the nearest whole number, with halves going up. Step 1
  // of 6 is 16.7 percent and 6.7 of the 40 cells, giving 17 and 7. Step 1 of 40 is 2.5 percent,
  // shown as 3, and step 21 is 52.5, shown as 53; rounding halves to even would give 2 and 52.
  struct Case {
    int total, step;
    std::string percent;
    int cells;
  } cases[] = {
      {6, 1, "  17", 7},    {6, 2, "  33", 13},   {6, 3, "  50", 20}, {6, 4, "  67", 27},
      {6, 5, "  83", 33},   {6, 6, " 100", 40},   {40, 1, "   3", 1}, {40, 3, "   8", 3},
      {40, 21, "  53", 21}, {40, 40, " 100", 40},
  };
  for (const Case& c : cases) {
    pm.p.print.progressTotal = c.total;
    // Drawing the box anew gives each case 40 shaded cells to start from. Otherwise the 40 solid
    // cells of step 6 of 6 would still stand when step 1 of 40 is drawn.
    ShowProgressBox(pm.p);
    UpdateProgress(pm.p, c.step);
    EXPECT_EQ(pm.m.Row(22, 28, 31), c.percent) << c.total << "/" << c.step;
    std::string bar = pm.m.Row(18, 20, 59);
    std::string full;
    for (int i = 0; i < c.cells; ++i) full += "█";
    EXPECT_EQ(bar.substr(0, full.size()), full) << c.total << "/" << c.step;
    // A block character takes three bytes in UTF-8, so seven solid cells are 21 bytes and the
    // three bytes after them are the first shaded cell. A full bar has no such cell, hence the
    // condition.
    if (c.cells < 40) {
      EXPECT_EQ(bar.substr(full.size(), 3), "▓") << c.total << "/" << c.step;
    }
  }
}

// Neither Esc nor "Q" answers the question: it is still on the screen afterwards and rankPosition
// has not moved on from the first profile.
TEST(PhraseChart, TheNextProfileQuestion) {
  PrintingMachine pm;
  pm.m.console.Type("P").Esc().Type("Q");
  pm.Run();
  EXPECT_EQ(pm.m.Row(16, 15, 64), "Would You Like To Print Your Next Highest Profile?");
  EXPECT_EQ(pm.m.Row(18, 32, 46), "(Y)es -or- (N)o");
  EXPECT_EQ(pm.m.Row(22, 2, 72), std::string(71, ' ')) << "the percentage line is gone";
  EXPECT_EQ(pm.p.shell.lastWaitMap, 13);
  EXPECT_EQ(pm.p.scores.rankPosition, 1);

  // "Y" by a click; after the fourth temperament's chart no question, back to the menu.
  PrintingMachine all;
  // The click comes a moment later, while the question waits.
  all.m.console.Type("P").After(Millis(1500)).Click(18, 34).Type("YY");
  all.Run();
  EXPECT_TRUE(all.AtPrintMenu());
  EXPECT_EQ(all.p.shell.lastWaitMap, 7) << "the menu's clicks apply again";
  std::string file = all.PrintFile();
  for (const char* type : {"MELANCHOLY", "PHLEGMATIC", "SANGUINE", "CHOLERIC"}) {
    EXPECT_NE(file.find(std::string("For Type: ") + type), std::string::npos) << type;
  }
  EXPECT_LT(file.find("For Type: SANGUINE"), file.find("For Type: CHOLERIC"));
  size_t pages = 0;
  // Pages are counted by their form feeds, and eight over four charts makes two for each. The
  // search goes on from at + 1, as starting at the feed just found would find it again without
  // end.
  for (size_t at = file.find('\f'); at != std::string::npos; at = file.find('\f', at + 1)) ++pages;
  EXPECT_EQ(pages, 8u);
  EXPECT_EQ(all.p.scores.rankPosition, 4);
}

TEST(PrinterError, AMissingScoreSheetFileThenTheRetry) {
  PrintingMachine pm;
  // The constructor writes PTL.DAT, so the file can only be taken away after the machine is built.
  std::filesystem::remove(pm.m.dir.Path() / "PTL.DAT");
  pm.m.console.Type("F").Click(10, 30);
  pm.Run();
  ASSERT_TRUE(pm.AtPrinterError()) << "the printer text, not a file message; a click stays";
  EXPECT_EQ(pm.m.Picture(7, 12, 13, 67),
            "┌──────────────────────────────────────────────────────┐\n"
            "│              * * * * * ERROR * * * * *               │\n"
            "│                                                      │\n"
            "│ Make Sure The Printer Is Turned On and Paper Loaded  │\n"
            "│                                                      │\n"
            "│            Then Press Any Key When Ready             │\n"
            "└──────────────────────────────────────────────────────┘\n");
  EXPECT_EQ(pm.m.sound.played.size(), 3u) << "the attention cue";
  EXPECT_EQ(pm.p.scope, ErrorScope::Printing);

  // The screen reads only the keyboard: clicks there are let go, and a key starts printing
  // again; "F" prints the whole sheet.
  pm.m.WriteFile("PTL.DAT", ReadPrintingFixture("PTL.DAT"));
  // The blank is the key that leaves the error screen; "F" is then read by the print menu that
  // follows.
  pm.m.console.QuickClick(10, 30).Press(10, 30, 2).Type(" F");
  pm.Run({Screen::PrinterError});
  ASSERT_TRUE(pm.AtPrintMenu());
  // The whole file is compared, so the retry must not leave anything of the failed first attempt
  // in front of the sheet.
  EXPECT_EQ(pm.PrintFile(), ReadPrintingFixture("score_sheet.pnt"));
}

TEST(PrinterError, AMissingPhraseFileKeepsWhatWasPrinted) {
  PrintingMachine pm;
  // The Melancholy chart is printed first, and this is its file of strengths for friends. The
  // heading goes out before the file is read, so the expected text runs up to and including that
  // heading and its blank line.
  std::filesystem::remove(pm.m.dir.Path() / "MSF.DAT");
  pm.m.console.Type("P");
  pm.Run();
  ASSERT_TRUE(pm.AtPrinterError());
  const std::string chart = ReadPrintingFixture("phrase_chart_M.pnt");
  const std::string upTo = "Strengths - FRIENDS\r\n \r\n";
  EXPECT_EQ(pm.PrintFile(), chart.substr(0, chart.find(upTo) + upTo.size()));
  // "N" stands for any key but Esc here: it starts printing again and brings back the menu.
  pm.m.console.Type("N");
  pm.Run({Screen::PrinterError});
  EXPECT_TRUE(pm.AtPrintMenu());
}

TEST(PrinterError, AnOutputThatCannotBeOpenedRetriesUntilEsc) {
  PrintingMachine pm("LPT1");
  // The variable gives the host path that stands for LPT1. Its folder does not exist, so the
  // opening itself fails and the print menu is not reached.
  ScopedEnv lpt("TEMPRIX_LPT1", (pm.m.dir.Path() / "no-such-folder" / "printer").string());
  pm.m.console.Type("P");
  pm.Run({Screen::MainMenu});
  ASSERT_TRUE(pm.AtPrinterError()) << "at once, before the menu";
  PrintingMachine retry("LPT1");
  // "X" on the error screen tries to open the same path again, since lpt is still in force, and
  // fails again. Esc, tried below on the first machine, is the way out of this circle.
  retry.m.console.Type("PX");
  retry.Run({Screen::MainMenu});
  EXPECT_TRUE(retry.AtPrinterError());
  EXPECT_EQ(retry.m.sound.played.size(), 6u) << "shown twice";
  pm.m.console.Esc();
  pm.Run({Screen::PrinterError});
  EXPECT_TRUE(pm.AtMainMenu());
  EXPECT_EQ(pm.p.scope, ErrorScope::General);
}

// A print queue that refuses a job tells why: lp's first error line stands on the box's free
// row, cut to fit inside it. An lp that says nothing leaves the box as it always was.
TEST(PrinterError, ARefusingPrintQueueShowsLpsOwnLine) {
  // The box is 54 columns wide inside, and a blank at each end leaves 52 for the message, which is
  // why it breaks off after "more wo". The second line, "next", must not appear.
  const std::pair<const char*, const char*> cases[] = {
      {"printf 'lp: The printer or class does not exist, and more words than fit\\nnext\\n' >&2",
       "│ lp: The printer or class does not exist, and more wo │\n"},
      {"true", "│                                                      │\n"},
  };
  for (const auto& [says, row] : cases) {
    PrintingMachine pm("LPT1");
    fs::path lp = pm.m.dir.Path() / "bin" / "lp";
    fs::create_directories(lp.parent_path());
    // The stream is a temporary and closes at the end of the statement. The script is thus
    // completely written before it is run; a program file still open for writing cannot be started
    // on Linux.
    std::ofstream(lp) << "#!/bin/sh\n" << says << "\nexit 1\n";
    fs::permissions(lp, fs::perms::owner_all);
    ScopedEnv queue("TEMPRIX_LPT1", "lp");
    // The machine's own bin folder comes first, so the script is found ahead of an lp installed on
    // the host.
    ScopedEnv path("PATH", lp.parent_path().string() + ":/usr/bin:/bin");
    pm.m.console.Type("F");
    pm.Run();
    ASSERT_TRUE(pm.AtPrinterError()) << says;
    EXPECT_EQ(pm.m.Picture(10, 12, 12, 67),
              std::string("│ Make Sure The Printer Is Turned On and Paper Loaded  │\n") + row +
                  "│            Then Press Any Key When Ready             │\n")
        << says;
  }
  // Another device tells no cause.
  PrintingMachine full("LPT1");
  // Linux lets /dev/full be opened but fails the writes with "no space left". The menu therefore
  // appears, and the error comes only once "F" prints.
  ScopedEnv lpt("TEMPRIX_LPT1", "/dev/full");
  full.m.console.Type("F");
  full.Run();
  ASSERT_TRUE(full.AtPrinterError());
  EXPECT_EQ(full.m.Row(11, 13, 66), std::string(54, ' '));
}

TEST(PrinterError, ADeviceThatRefusesAndAPortThatNamesNoDevice) {
  PrintingMachine full("LPT1");
  ScopedEnv lpt("TEMPRIX_LPT1", "/dev/full");
  full.m.console.Type("F");
  full.Run();
  EXPECT_TRUE(full.AtPrinterError());

  // Nothing is opened: the menu works, and each report ends on the error screen.
  PrintingMachine none("PRN");
  none.Run();
  EXPECT_TRUE(none.AtPrintMenu());
  EXPECT_EQ(none.p.print.printDevice, "");
  none.m.console.Type("P");
  none.Run({Screen::PrintMenu});
  EXPECT_TRUE(none.AtPrinterError());
  // The blank leaves the error screen and starts printing again, which reaches the menu because
  // there is no device to fail at opening. "F" then fails just as "P" did.
  none.m.console.Type(" ").Type("F");
  none.Run({Screen::PrinterError});
  EXPECT_TRUE(none.AtPrinterError());
}

}  // namespace
}  // namespace temprix
