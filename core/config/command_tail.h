#pragma once
#include <string>

namespace temprix {

// True when the command-line tail ends in the letters QE, in any case.
bool TailAsksForQuickEntry(const std::string& tail);

}  // namespace temprix
