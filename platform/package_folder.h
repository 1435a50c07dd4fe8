#pragma once
#include <filesystem>
#include <string_view>

namespace temprix {

// The folder the package's data files are read from by a tool run from anywhere, entered:
// the program directory (platform/program_directory.h) that holds `dataFile`, made first
// where it is the user's own. When it cannot be made, says why on standard error and
// stays in the current folder (whose reader then reports the missing file).
std::filesystem::path PackageFolder(std::string_view dataFile);

}  // namespace temprix
