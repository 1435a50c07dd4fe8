#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/pages/group_overview.h"

namespace temprix::web {

// A saved test as the facilitator's page shows it.
struct SavedTest {
  std::string id;              // opaque, see TestIdentifier
  std::filesystem::path path;  // never sent to a browser
  GroupMember member;
};

// A test being taken, or left without Exit, from its recovery file.
struct TestInProgress {
  std::string name;  // UTF-8
  int group = 1;     // the group it stands at, 1 to 40
};

struct FacilitatorView {
  std::vector<SavedTest> saved;  // by name, then by identifier
  std::vector<TestInProgress> inProgress;
  // Every saved test, for the group document and its chart.
  GroupOverview group;
};

// The data folders the takers' tests are in: ROOT/DATA, and with --private every browser
// key's ROOT/PRIVATE/KEY/DATA. Only folders that exist.
std::vector<std::filesystem::path> TakersDataFolders(const std::filesystem::path& root,
                                                     bool privateData);

// Reads every folder's *.TST and *.RCV files. A file that cannot be read or is no test is
// left out: the facilitator's page is about the takers, not about the files. A recovery
// file counts while its test is begun and not complete.
FacilitatorView ReadFacilitatorView(const std::filesystem::path& root, bool privateData,
                                    std::string_view facilitatorToken);

}  // namespace temprix::web
