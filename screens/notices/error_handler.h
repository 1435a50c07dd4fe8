#pragma once
#include "program/next.h"

namespace temprix {

struct Program;

// The timed pause: n seconds; keys typed meanwhile stay queued.
void TimedPause(Program& p, int seconds);
// The general error handler: "FILE LOCATION ERROR " for 3 seconds, then the main menu.
Next ReportFileError(Program& p);

}  // namespace temprix
