#pragma once
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace temprix {

enum class ExpandOutcome { Expanded, NotPacked, Failed };

struct ExpandReport {
  std::string name;
  ExpandOutcome outcome = ExpandOutcome::NotPacked;
  std::string reason;  // why it failed
};

// Whether a file starts like a packed file. Throws HostError when it cannot be read.
bool IsPackedFile(const std::filesystem::path& file);

// Unpacks one packed file in place. A file that is not packed is left alone; a damaged one
// is left exactly as it was and reported as failed. Never throws.
ExpandReport ExpandInPlace(const std::filesystem::path& file);

// Unpacks every file that a DOS file pattern names ("C:\TEMPRIX\*.*"), in name
// order. Throws HostError when the drive or folder does not exist or nothing matches.
std::vector<ExpandReport> ExpandMatching(const DosFiles& files, std::string_view pattern);

// The 12M command: "12M <files>/E" expands the files in place. Reports on `out`; returns
// 0 when every packed file was expanded, 1 when any could not be, 2 for a bad command line.
int RunExpander(std::span<const std::string> args, const DosFiles& files, std::ostream& out);

}  // namespace temprix
