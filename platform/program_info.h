#pragma once
#include <string>
#include <string_view>

namespace temprix {

// The package's version, which every program reports.
inline constexpr std::string_view kPackageVersion = "1.50S";

// The --version text of a program of the package, GNU style: its name, the package and the
// version on the first line, then the notice.
std::string VersionText(std::string_view program);

}  // namespace temprix
