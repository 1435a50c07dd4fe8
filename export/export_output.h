#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// Writes a tool's whole output: to the file named (through a temporary file, so a failed
// run leaves no half file and an older file stays until the new one is whole), or to
// standard output when none is named. Throws HostError.
void WriteOutput(const std::optional<std::string>& path, std::string_view bytes);

// Standard input whole, up to limit bytes; longer input throws HostError, as a file would.
std::string ReadStandardInput(size_t limit);

}  // namespace temprix
