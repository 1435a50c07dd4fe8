/*
 * Finds the folder of the disk that follows the current one: the environment's choice comes first,
 * then a sibling folder with the next number, and failing both the current folder is returned.
 */
#include "install/next_disk.h"

#include <cctype>
#include <string>
#include <system_error>

namespace temprix {

namespace fs = std::filesystem;

fs::path NextDiskFolder(const fs::path& current, const DosFiles::EnvLookup& env) {
  if (auto named = env("TEMPRIX_NEXT_DISK"); named && !named->empty()) return fs::path(*named);

  std::string name = current.filename().string();
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
  // Up to nine digits fit an int without overflow.
  if (digits < name.size() && name.size() - digits <= 9) {
    // "disk9" splits into "disk" and 9, so the sibling looked for is "disk10".
    int number = std::stoi(name.substr(digits));
    fs::path sibling =
        current.parent_path() / (name.substr(0, digits) + std::to_string(number + 1));
    std::error_code ec;
    if (fs::is_directory(sibling, ec)) return sibling;
  }
  return current;
}

}  // namespace temprix
