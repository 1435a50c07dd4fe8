#include "program/dispatcher.h"

#include "platform/host_error.h"
#include "program/group_view.h"
#include "program/program.h"
#include "program/recovery.h"

namespace temprix {

void Dispatch(Program& p, Next next, const std::function<Next(Next)>& run,
              const std::function<Next()>& reportFileError) {
  while (next.screen != Screen::Exit) {
    try {
      next = run(next);
      // Whatever the screen changed in the test is written through before the next one.
      KeepRecoveryPoint(p, ViewBefore(next));
    } catch (const HostError&) {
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

}  // namespace temprix
