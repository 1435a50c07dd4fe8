#pragma once
#include <filesystem>
#include <string_view>

namespace temprix {

// The folder the package's data files are read from by a tool run from anywhere: the
// current folder when it holds `dataFile` (in any case), as TEMPRIX reads them, else the
// folder the running program is in when that one holds it, else the current folder (whose
// reader then reports the missing file).
std::filesystem::path PackageFolder(std::string_view dataFile);

}  // namespace temprix
