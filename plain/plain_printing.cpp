/*
 * Prints the score sheet and the charts to one print output, opened by PlainStartPrinting and kept
 * open while the print menu loops. Leaving the menu closes it with EndPrinting, and a failure
 * drops it with AbandonPrintOutput. After a failure the user either goes back through
 * PlainStartPrinting, which opens a new output, or returns to the main menu.
 */
#include <string>

#include "core/dialogue/questions.h"
#include "core/document/line_item.h"
#include "core/scoring/score_summary.h"
#include "plain/plain_session.h"
#include "program/print_output.h"
#include "program/program.h"
#include "program/report_printing.h"

namespace temprix {

namespace {

constexpr std::string_view kPrintHelpLines[] = {
    "(F)inal Score Sheet.......Will Print A Listing Of All Words Indicating Which Were "
    "Selected And Totals Of Each Group.",
    "(P)ersonality  Strengths & Weaknesses Chart..A Chart With Your Major Personality Profile "
    "Characteristics.",
    "(R)eturn To Main Menu.....Will Return You To The Programs Main Menu.",
    "** To Print A Blank Test Form Run The Program Called FORM.EXE **",
};

// Leaves the print menu altogether, so the output opened for it is ended here as well.
Next NotComplete(PlainSession& s) {
  s.Refuse("YOU MUST COMPLETE THE TEST PRIOR TO PRINTING!");
  EndPrinting(s.p);
  return {Screen::MainMenu};
}

}  // namespace

Next PlainStartPrinting(PlainSession& s) {
  Program& p = s.p;
  if (PrintFileNameNeeded(p)) {
    s.io.Say("Enter A File Name ( 8 Or Less Characters )");
    s.io.Say("Type (EXIT) To Return To Main Menu");
    s.io.Say("Do Not Add An Extension To The Name");
    std::string item;
    while (!ParseInputLine(s.io.Ask("File name "), item)) s.io.Say("Redo from start");
    TakePrintFileName(p, item);
    // The flag is cleared as it is read, or the next visit could leave on the old value. Nothing
    // is open yet and the error scope is unchanged, so there is nothing to undo.
    if (p.print.printNameExit == 1) {
      p.print.printNameExit = 0;
      return {Screen::MainMenu};
    }
  }
  // From here until the main menu, every failure goes to the printer error.
  p.scope = ErrorScope::Printing;
  OpenPrintOutput(p);
  return {Screen::PrintMenu};
}

Next PlainPrintMenu(PlainSession& s) {
  Program& p = s.p;
  for (;;) {
    s.io.Say("");
    s.io.Say("PRINT MENU");
    s.io.Say("F  Final Score Sheet");
    s.io.Say("P  Personality Strengths & Weaknesses Chart");
    s.io.Say("R  Return To Main Menu");
    s.io.Say("H  Help");
    switch (s.io.AskLetter("Print choice", "FPRH")) {
      case 'F':
        if (!ReportsPrintable(p)) return NotComplete(s);
        // The callbacks do nothing: plain mode says one line when the sheet is done.
        PrintSheetReport(
            p, [] {}, [](int) {});
        s.io.Say("The score sheet is printed.");
        break;
      case 'P': {
        if (!ReportsPrintable(p)) return NotComplete(s);
        ScoreSummary& scores = p.scores;
        // Places count from 1, the first in rank. A yes after the first chart moves rankPosition
        // to 2; a no leaves it at 1.
        for (scores.rankPosition = 1;; ++scores.rankPosition) {
          const char code = scores.rankOrder[scores.rankPosition];
          PrintChartReport(p, code, [](int) {});
          s.io.Say("The chart for " + std::string(TemperamentName(code)) + " is printed.");
          // The place is tested first, so after the last chart no next one is offered. This break
          // ends only the loop; the one below it ends the case.
          if (scores.rankPosition >= kTemperaments || !s.AskQuestion(kPrintNextLines)) break;
        }
        break;
      }
      case 'H':
        s.SayLines(kPrintHelpLines);
        break;
      default:
        EndPrinting(p);
        return {Screen::MainMenu};
    }
  }
}

Next PlainPrinterError(PlainSession& s) {
  Program& p = s.p;
  // Dropped before the question, so both answers, and an end of input, leave no output open.
  AbandonPrintOutput(p);
  s.Play(Cue::Attention);
  s.io.Say("* * * * * ERROR * * * * *");
  s.io.Say("Make Sure The Printer Is Turned On and Paper Loaded");
  const std::string answer = s.io.Ask("Enter to try again, or m for the main menu");
  // Any answer but m, an empty one included, tries again.
  if (answer == "m" || answer == "M") {
    p.scope = ErrorScope::General;
    return {Screen::MainMenu};
  }
  return {Screen::StartPrinting};
}

}  // namespace temprix
