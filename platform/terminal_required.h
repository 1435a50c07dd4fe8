#pragma once
#include <string_view>

namespace temprix {

// Whether the program has a terminal to draw on (/dev/tty, or standard input and output
// that are terminals). Without one a screen program could only wait for keys that never
// come, so it says so in one line on standard error, named by `program`, and the caller
// ends with status 1.
bool TerminalAvailableOrSay(std::string_view program);

}  // namespace temprix
