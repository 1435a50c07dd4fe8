#pragma once
#include <string>
#include <vector>

#include "platform/host.h"

namespace temprix {

// SETUP: a full-screen editor of TEMPRIX.CFG in the current folder. args are the command
// line's arguments; "Q" says TEMPRIX started it and waits for it to end. Save writes the
// file and ends; Esc ends without writing. Returns the exit status.
int RunSetupEditor(Host& host, const std::vector<std::string>& args);

}  // namespace temprix
