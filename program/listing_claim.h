#pragma once
#include <string>

#include "platform/child_process.h"

namespace temprix {

class DosFiles;

// The listing file of one save, owned by this TEMPRIX while the save runs, so that several
// TEMPRIX in one program directory (a web server's takers) never write, read or delete each
// other's listing. A lone TEMPRIX always gets TEMPRIX.DIR; while another instance holds that
// name, the next free one of TEMPRIX2.DIR, TEMPRIX3.DIR, ... is taken. A name is held by a
// lock on the listing file itself, so a listing left behind by a crash is reused.
class ListingClaim {
 public:
  explicit ListingClaim(const DosFiles& files);
  ListingClaim(const ListingClaim&) = delete;
  ListingClaim& operator=(const ListingClaim&) = delete;

  // The DOS name of the listing, in the current directory.
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  UniqueFd lock_;
};

}  // namespace temprix
