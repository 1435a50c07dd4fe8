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
  WordGroupLoop,  // entered at kNextGroup, kShowCurrentGroup or kWaitGroupKey
  GroupHelp,
  Definitions,
  QuickEntry,
  FinishTest,
  RevisitNext,
  // Results.
  ShowResults,  // entered at kResultsCompute or kResultsDraw
  KeyPhrases,
  // Test files.
  SaveTestFile,
  LoadTestFile,
  AskToSaveFirst,  // Yes goes to SaveTestFile, No on to the Next's afterNo
  // Printing.
  StartPrinting,
  PrintMenu,
  PrinterError,
  kCount
};

// Where a screen is entered: at its start, or, for the two screens with more than one way
// in, at a later step.
enum class Entry {
  Start,
  ShowCurrentGroup,  // the word-group loop at the group in memory, without reading another
  WaitGroupKey,      // the word-group loop at its key wait, the screen left as it is
  ResultsDraw,       // the results screen at its drawing, with the summary last computed
};
// The word-group loop's start reads the next group; the results screen's start scores.
inline constexpr Entry kNextGroup = Entry::Start;
inline constexpr Entry kShowCurrentGroup = Entry::ShowCurrentGroup;
inline constexpr Entry kWaitGroupKey = Entry::WaitGroupKey;
inline constexpr Entry kResultsCompute = Entry::Start;
inline constexpr Entry kResultsDraw = Entry::ResultsDraw;

// The successor a screen names. Dropping it would lose the screen's way on.
struct [[nodiscard]] Next {
  Screen screen = Screen::MainMenu;
  Entry entry = Entry::Start;
  // For a question with two ways on: the screen its No goes on to.
  Screen afterNo = Screen::MainMenu;
  bool operator==(const Next&) const = default;
};

}  // namespace temprix
