/*
 * Ties Screen values to the functions that run them. NoEntry gives a function that takes only the
 * program the two-parameter shape a table row holds.
 */
#include "shell/screen_table.h"

#include <array>

#include "shell/main_menu.h"
#include "shell/startup.h"
#include "testfiles/save_dialogue.h"

namespace temprix {

namespace {
template <Next (*F)(Program&)>
Next NoEntry(Program& p, int) {
  // The entry number is dropped here, so a screen wrapped this way cannot tell which entry was
  // asked for.
  return F(p);
}
}  // namespace

std::span<const ScreenEntry> ScreenTable() {
  // Each subsystem adds its screens here.
  static const auto table = std::to_array<ScreenEntry>({
      {Screen::StartUp, NoEntry<StartUp>},
      {Screen::StartUpFromColors, NoEntry<StartUpFromColors>},
      {Screen::MainMenu, NoEntry<MainMenu>},
      {Screen::NewTest, NoEntry<NewTest>},
      {Screen::ConfigureMenu, NoEntry<ConfigureMenu>},
      {Screen::ConfigureMenuWait, NoEntry<ConfigureMenuWait>},
      {Screen::RunSetup, NoEntry<RunSetup>},
      {Screen::HelpScreen, NoEntry<HelpScreen>},
      {Screen::ExitProgram, NoEntry<ExitProgram>},
  });
  // The span only points at the table, which must stay static to outlive this call.
  return table;
}

}  // namespace temprix
