#pragma once
#include <span>

#include "program/next.h"

namespace temprix {

struct Program;

using ScreenFunction = Next (*)(Program&, const Next& next);
struct ScreenEntry {
  Screen screen;
  ScreenFunction run;
};

// Every screen that is built, with the routine that runs it.
std::span<const ScreenEntry> ScreenTable();

// Runs screens one after another from `first` until one names Exit, with the error
// handler of the scope in force around each.
void RunScreens(Program& p, Next first);
// Runs one screen.
Next RunScreen(Program& p, Next next);

}  // namespace temprix
