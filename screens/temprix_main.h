#pragma once
#include <string>

namespace temprix {

class Host;

// Runs TEMPRIX on a machine with the given command-line tail; returns the exit status.
int RunTemprix(Host& host, const std::string& commandTail);

}  // namespace temprix
