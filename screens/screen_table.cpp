/*
 * Maps screen values to the routines that run them and drives the program from one screen to the
 * next. A routine returns a Next; RunScreens hands Dispatch a function that looks up its screen
 * and calls the routine with the whole Next, so the extra fields reach those that use them. A
 * second function gives Dispatch the general error report.
 */
#include "screens/screen_table.h"

#include <array>
#include <stdexcept>

#include "platform/host_error.h"
#include "program/dispatcher.h"
#include "screens/answering/answering_screens.h"
#include "screens/files/load_dialogue.h"
#include "screens/files/recovery_offer.h"
#include "screens/files/save_dialogue.h"
#include "screens/menus/main_menu.h"
#include "screens/notices/error_handler.h"
#include "screens/printing/print_menu.h"
#include "screens/printing/printer_error.h"
#include "screens/results/key_phrases.h"
#include "screens/results/results_screen.h"
#include "screens/title/startup.h"

namespace temprix {

namespace {
// The three templates bring routines of different parameters to the one ScreenFunction signature.
// The routine is a template argument, so each use is a plain function whose address fits the
// table, with nothing captured.
template <Next (*F)(Program&)>
Next NoEntry(Program& p, const Next&) {
  return F(p);
}
template <Next (*F)(Program&, Entry)>
Next AtEntry(Program& p, const Next& next) {
  return F(p, next.entry);
}
template <Next (*F)(Program&, Screen)>
Next ThenAfterNo(Program& p, const Next& next) {
  return F(p, next.afterNo);
}
}  // namespace

// The static array is built on the first call and lives until the program ends, so the span stays
// valid.
std::span<const ScreenEntry> ScreenTable() {
  // Each subsystem adds its screens here.
  static const auto table = std::to_array<ScreenEntry>({
      {Screen::StartUp, NoEntry<StartUp>},
      {Screen::StartUpFromColors, NoEntry<StartUpFromColors>},
      {Screen::RecoveryOffer, NoEntry<OfferRecovery>},
      {Screen::MainMenu, NoEntry<MainMenu>},
      {Screen::NewTest, NoEntry<NewTest>},
      {Screen::ConfigureMenu, NoEntry<ConfigureMenu>},
      {Screen::ConfigureMenuWait, NoEntry<ConfigureMenuWait>},
      {Screen::RunSetup, NoEntry<RunSetup>},
      {Screen::HelpScreen, NoEntry<HelpScreen>},
      {Screen::ExitProgram, NoEntry<ExitProgram>},
      {Screen::StartPrinting, NoEntry<StartPrinting>},
      {Screen::PrintMenu, NoEntry<PrintMenu>},
      {Screen::PrinterError, NoEntry<ShowPrinterError>},
      {Screen::BeginTest, NoEntry<BeginTest>},
      {Screen::TestInstructions, NoEntry<ShowTestInstructions>},
      {Screen::WordGroupLoop, AtEntry<WordGroupLoop>},
      {Screen::GroupHelp, NoEntry<ShowGroupHelp>},
      {Screen::Definitions, NoEntry<ShowDefinitions>},
      {Screen::QuickEntry, NoEntry<QuickEntry>},
      {Screen::FinishTest, NoEntry<FinishTest>},
      {Screen::RevisitNext, NoEntry<RevisitNext>},
      {Screen::ShowResults, AtEntry<ShowResults>},
      {Screen::KeyPhrases, NoEntry<KeyPhrases>},
      {Screen::SaveTestFile, NoEntry<SaveTestFile>},
      {Screen::LoadTestFile, NoEntry<LoadTestFile>},
      {Screen::AskToSaveFirst, ThenAfterNo<AskToSaveFirstThen>},
  });
  return table;
}

namespace {

ScreenFunction Lookup(Screen screen) {
  static const std::array<ScreenFunction, static_cast<size_t>(Screen::kCount)> table = [] {
    // Starts with null pointers, so a screen left out of the list shows up as a gap; were one
    // listed twice, the later entry would win.
    std::array<ScreenFunction, static_cast<size_t>(Screen::kCount)> t{};
    for (const ScreenEntry& e : ScreenTable()) t[static_cast<size_t>(e.screen)] = e.run;
    return t;
  }();
  ScreenFunction run = table[static_cast<size_t>(screen)];
  // Every screen is in the table (a test sees to it); a gap is this program's own fault.
  if (!run) throw std::logic_error("a screen without its routine");
  return run;
}

}  // namespace

Next RunScreen(Program& p, Next next) {
  return Lookup(next.screen)(p, next);
}

void RunScreens(Program& p, Next next) {
  Dispatch(
      p, next, [&p](Next n) { return RunScreen(p, n); },
      [&p] {
        // The report itself can fail with a HostError; caught here, it does not escape the
        // handler, and the main menu follows at once.
        try {
          return ReportFileError(p);
        } catch (const HostError&) {
          return Next{Screen::MainMenu};
        }
      });
}

}  // namespace temprix
