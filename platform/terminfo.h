#pragma once
#include <optional>
#include <string>

#include "platform/terminal_profile.h"

namespace temprix {

// What the terminfo entry of the terminal named `term` says, or nothing when there is no
// entry to read (no terminfo database, an unknown name). Writes nothing to any terminal.
std::optional<TerminfoCaps> ReadTerminfo(const std::string& term);

}  // namespace temprix
