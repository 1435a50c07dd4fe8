#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace temprix {

class DosFiles;

// The listing of the data folder that the save makes through the command interpreter, in
// the current directory (while other TEMPRIX save at the same time, one of its own:
// testfiles/listing_claim.h).
inline constexpr const char* kListingFile = "TEMPRIX.DIR";
// A listing of some twenty thousand test files; a longer one is no listing the save made.
inline constexpr std::size_t kListingFileLimit = 1024 * 1024;

// Whether a directory listing names a file with this base name. The listing is read as
// items: three heading items, then one item per file that begins with its base name
// (padded with blanks to eight characters), and a closing summary, which is never
// compared. A listing that ends before a fourth item is a HostError.
bool ListingNamesFile(std::string listing, std::string_view baseName);

// The existence check over the listing file (a DOS name). Throws HostError when it cannot
// be read.
bool CheckNameExists(const DosFiles& files, std::string_view listingFile,
                     std::string_view baseName);

}  // namespace temprix
