/*
 * Joins the given program name and the shared package version into three lines, each with its line
 * end.
 */
#include "platform/program_info.h"

namespace temprix {

std::string VersionText(std::string_view program) {
  return std::string(program) + " (TEMPRIX) " + std::string(kPackageVersion) +
         "\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace temprix
