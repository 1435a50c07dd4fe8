#pragma once
#include <cstddef>
#include <string_view>

namespace temprix {

// install_path holds 79 characters, and the configuration file's name (11 characters) is
// put behind it, so a target may be at most this long, trailing backslash included.
inline constexpr std::size_t kMaxInstallPath = 68;

// A target the installer accepts, already ending in its backslash: a drive letter "A" to
// "Z", a colon and a backslash, no colon after that, and no longer than kMaxInstallPath.
bool IsValidInstallPath(std::string_view path);

}  // namespace temprix
