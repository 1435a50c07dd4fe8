#include "platform/package_folder.h"

#include <system_error>

#include "platform/dos_files.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

bool Holds(const fs::path& folder, std::string_view file) {
  std::error_code ec;
  return fs::is_regular_file(DosFiles::FindIgnoringCase(folder, file), ec);
}

}  // namespace

fs::path PackageFolder(std::string_view dataFile) {
  std::error_code ec;
  fs::path current = fs::current_path(ec);
  if (ec || Holds(current, dataFile)) return current;
  fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
  if (!ec && Holds(program, dataFile)) return program;
  return current;
}

}  // namespace temprix
