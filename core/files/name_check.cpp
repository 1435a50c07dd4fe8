#include "core/files/name_check.h"

#include <algorithm>

#include "core/files/file_names.h"
#include "core/files/item_reader.h"
#include "platform/dos_files.h"

namespace temprix {

namespace {
// The base name at the start of a listing line: up to its first blank within the first
// eight characters, or all eight of them.
std::string NamePart(std::string_view item) {
  std::string_view head = item.substr(0, std::min(item.size(), kBaseNameLength));
  return std::string(head.substr(0, head.find(' ')));
}
}  // namespace

bool ListingNamesFile(std::string listing, std::string_view baseName) {
  ItemReader in(std::move(listing));
  for (int heading = 0; heading < 3; ++heading) in.ReadText();
  for (;;) {
    std::string item = in.ReadText();
    if (in.AtEnd()) return false;
    if (NamePart(item) == baseName) return true;
  }
}

bool CheckNameExists(const DosFiles& files, std::string_view listingFile,
                     std::string_view baseName) {
  return ListingNamesFile(ReadWholeFile(files.ToHost(listingFile), kListingFileLimit), baseName);
}

}  // namespace temprix
