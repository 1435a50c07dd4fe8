/*
 * Checks the length before indexing, so short input is refused; "C:\" passes and "c:\" fails.
 */
#include "install/path_check.h"

namespace temprix {

bool IsValidInstallPath(std::string_view path) {
  if (path.size() < 3 || path.size() > kMaxInstallPath) return false;
  if (path[0] < 'A' || path[0] > 'Z' || path[1] != ':' || path[2] != '\\') return false;
  return path.find(':', 2) == std::string_view::npos;
}

}  // namespace temprix
