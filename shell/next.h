#pragma once

namespace temprix {

// Every screen of TEMPRIX. A screen does its work and names its successor; the dispatcher
// runs them one after another, so the stack stays flat however long a session runs.
enum class Screen {
  Exit,  // the program ends
  StartUp,
  StartUpFromColors,  // start-up from its colour step, after the configuration defaults
  RecoveryOffer,      // the question about a test left unsaved, once at start
  MainMenu,
  NewTest,
  ConfigureMenu,
  ConfigureMenuWait,  // the submenu's key wait, without redrawing (after the SETUP message)
  RunSetup,
  HelpScreen,
  ExitProgram,
  // Test taking.
  BeginTest,
  TestInstructions,
  WordGroupLoop,  // entry: one of WordGroupEntry
  GroupHelp,
  Definitions,
  QuickEntry,
  FinishTest,
  RevisitNext,
  // Results.
  ShowResults,  // entry: one of ResultsEntry
  KeyPhrases,
  // Test files.
  SaveTestFile,
  LoadTestFile,
  // Printing.
  StartPrinting,
  PrintMenu,
  PrinterError,
  kCount
};

enum WordGroupEntry { kNextGroup = 0, kShowCurrentGroup = 1, kWaitGroupKey = 2 };
enum ResultsEntry { kResultsCompute = 0, kResultsDraw = 1 };

struct Next {
  Screen screen = Screen::MainMenu;
  int entry = 0;
  bool operator==(const Next&) const = default;
};

}  // namespace temprix
