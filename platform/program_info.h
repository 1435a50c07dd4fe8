#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace temprix {

// The package's version, which every program reports.
inline constexpr std::string_view kPackageVersion = "1.50S";

// The --version text of a program of the package, GNU style: its name, the package and the
// version on the first line, then the notice.
std::string VersionText(std::string_view program);

// The options every program of the package answers before anything else.
enum class StandardOption { Help, Version };

// --help or --version when it is the first word of the command line (args without the
// program's name); the words a program takes as its own are never mistaken for one.
std::optional<StandardOption> StandardOptionOf(const std::vector<std::string>& args);

}  // namespace temprix
