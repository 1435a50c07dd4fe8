#pragma once
#include <filesystem>

#include "platform/dos_files.h"

namespace temprix {

// Where the next distribution disk is read from once the user says it is in. The disks are
// folders: TEMPRIX_NEXT_DISK names it when set; otherwise a folder whose name ends in a
// number (disk1) is followed by its sibling with the next number (disk2), when there is
// one; otherwise the disk was changed in the same drive and the same folder is read again.
std::filesystem::path NextDiskFolder(const std::filesystem::path& current,
                                     const DosFiles::EnvLookup& env);

}  // namespace temprix
