#include "program/dispatcher.h"

#include <array>
#include <stdexcept>

#include "platform/file_error.h"
#include "screens/menus/error_handler.h"
#include "program/group_view.h"
#include "screens/menus/main_menu.h"
#include "program/program.h"
#include "screens/screen_table.h"
#include "screens/title/startup.h"
#include "program/recovery.h"

namespace temprix {

namespace {

ScreenFunction Lookup(Screen screen) {
  static const std::array<ScreenFunction, static_cast<size_t>(Screen::kCount)> table = [] {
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

void Dispatch(Program& p, Next next, const std::function<Next(Next)>& run,
              const std::function<Next()>& reportFileError) {
  while (next.screen != Screen::Exit) {
    try {
      next = run(next);
      // Whatever the screen changed in the test is written through before the next one.
      KeepRecoveryPoint(p, ViewBefore(next));
    } catch (const FileError&) {
      switch (p.scope) {
        case ErrorScope::StartUp:
          throw;
        case ErrorScope::Printing:
          next = {Screen::PrinterError};
          break;
        case ErrorScope::General:
          next = reportFileError();
          break;
      }
    }
  }
}

void RunScreens(Program& p, Next next) {
  Dispatch(
      p, next, [&p](Next n) { return RunScreen(p, n); },
      [&p] {
        try {
          return ReportFileError(p);
        } catch (const FileError&) {
          return Next{Screen::MainMenu};
        }
      });
}

}  // namespace temprix
