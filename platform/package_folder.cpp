/*
 * Leaves entering the directory to EnterProgramDirectory and reports its trouble under the running
 * program's short name; the folder is returned either way.
 */
#include "platform/package_folder.h"

#include <cerrno>
#include <cstdio>

#include "platform/program_directory.h"

namespace temprix {

std::filesystem::path PackageFolder(std::string_view dataFile) {
  EnteredProgramDirectory entered = EnterProgramDirectory(dataFile, true);
  if (!entered.trouble.empty()) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, entered.trouble.c_str());
  }
  return entered.folder;
}

}  // namespace temprix
