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

}  // namespace temprix
