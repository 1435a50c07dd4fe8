#pragma once
#include <string>
#include <string_view>

namespace temprix {

class DosFiles;

// The listing of the data folder that the save makes through the command interpreter, in
// the current directory.
inline constexpr const char* kListingFile = "TEMPRIX.DIR";

// Whether a directory listing names a file with this base name. The listing is read as
// items: three heading items, then one item per file that begins with its base name
// (padded with blanks to eight characters), and a closing summary, which is never
// compared. A listing that ends before a fourth item is a FileError.
bool ListingNamesFile(std::string listing, std::string_view baseName);

// The existence check over the listing file. Throws FileError when it cannot be read.
bool CheckNameExists(const DosFiles& files, std::string_view baseName);

}  // namespace temprix
