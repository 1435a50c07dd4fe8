/*
 * Collects what the facilitator's page shows from the takers' data folders. TakersDataFolders
 * lists the folders, and ReadFacilitatorView goes through them, gathering saved tests and, through
 * ReadInProgress, the begun ones from recovery files. Whatever cannot be read is skipped, so one
 * bad file does not empty the page. Nothing is kept between calls: each one reads the disk again.
 */
#include "web/facilitator_folders.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "core/files/recovery_file.h"
#include "core/files/recovery_slot.h"
#include "core/group/exported_test.h"
#include "core/group/test_sources.h"
#include "platform/cp437.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "web/facilitator_access.h"
#include "web/request_rules.h"

namespace temprix::web {

namespace fs = std::filesystem;

namespace {

constexpr size_t kLargestRecoveryFile = 64 * 1024;

bool IsDirectory(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a symbolic link to a folder does not count as one.
  return fs::is_directory(fs::symlink_status(path, ec));
}

// Only the name's letters are raised to capitals, so ext must be given in capitals. A name that is
// nothing but the extension is refused.
bool EndsWithFolded(std::string_view name, std::string_view ext) {
  if (name.size() <= ext.size()) return false;
  std::string_view tail = name.substr(name.size() - ext.size());
  for (size_t i = 0; i < ext.size(); ++i) {
    char c = tail[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != ext[i]) return false;
  }
  return true;
}

void ReadInProgress(const fs::path& folder, std::vector<TestInProgress>& out) {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    std::string name = e.path().filename().string();
    std::error_code sec;
    if (!EndsWithFolded(name, RecoverySlot::kFileExtension) ||
        !fs::is_regular_file(fs::symlink_status(e.path(), sec))) {
      continue;
    }
    std::optional<RecoveryRecord> record;
    try {
      // The size limit keeps a huge file with the right extension from being read into memory; a
      // HostError drops just this file.
      record = ParseRecoveryFile(ReadWholeFile(e.path(), kLargestRecoveryFile));
    } catch (const HostError&) {
      continue;
    }
    if (!record || record->test.takerName.empty() || IsComplete(record->test)) continue;
    float g = record->test.currentGroup;
    TestInProgress t;
    t.name = ValidUtf8(Cp437ToUtf8(record->test.takerName));
    // Written as !(g >= 1) so that a NaN from a damaged file gives group 1 too and never reaches
    // the conversion to int. A value of 12.5 gives 12, and anything from kGroups up gives kGroups.
    t.group = !(g >= 1) ? 1 : g >= kGroups ? kGroups : static_cast<int>(std::floor(g));
    out.push_back(std::move(t));
  }
}

}  // namespace

std::vector<fs::path> TakersDataFolders(const fs::path& root, bool privateData) {
  std::vector<fs::path> folders;
  if (IsDirectory(root / "DATA")) folders.push_back(root / "DATA");
  if (!privateData) return folders;
  std::vector<fs::path> keyed;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(root / "PRIVATE", ec)) {
    // Only the folders the server makes: a browser key's, with its own data folder.
    if (ValidBrowserKey(e.path().filename().string()) && IsDirectory(e.path()) &&
        IsDirectory(e.path() / "DATA")) {
      keyed.push_back(e.path() / "DATA");
    }
  }
  // A directory is listed in no fixed order; sorting makes the result the same each time, with
  // ROOT/DATA still first.
  std::sort(keyed.begin(), keyed.end());
  folders.insert(folders.end(), keyed.begin(), keyed.end());
  return folders;
}

FacilitatorView ReadFacilitatorView(const fs::path& root, bool privateData,
                                    std::string_view facilitatorToken) {
  FacilitatorView view;
  std::vector<std::string> all;
  auto noStandardInput = [] { return std::string(); };
  for (const fs::path& folder : TakersDataFolders(root, privateData)) {
    std::optional<TestSourceList> sources;
    try {
      sources = FolderTests(folder.string());
    } catch (const HostError&) {
      continue;
    }
    for (TestSource source : *sources) {
      std::error_code ec;
      if (!fs::is_regular_file(fs::symlink_status(source.path, ec))) continue;
      // Each file is read as a group of its own, which ties the member to its path and identifier.
      // A result without exactly one member is dropped and stays out of the group too.
      GroupOverview one = ReadGroup({source.path.string()}, noStandardInput);
      if (one.members.size() != 1) continue;
      SavedTest t;
      // The path is taken relative to root, so moving the whole root keeps the identifiers, while
      // renaming a test file changes its own.
      t.id = TestIdentifier(facilitatorToken, source.path.lexically_relative(root));
      t.path = source.path;
      t.member = std::move(one.members.front());
      view.saved.push_back(std::move(t));
      all.push_back(source.path.string());
    }
    ReadInProgress(folder, view.inProgress);
  }
  std::sort(view.saved.begin(), view.saved.end(), [](const SavedTest& a, const SavedTest& b) {
    // The identifier breaks ties between takers of the same name, so their rows keep their order
    // from one request to the next.
    return std::tie(a.member.name, a.id) < std::tie(b.member.name, b.id);
  });
  std::sort(view.inProgress.begin(), view.inProgress.end(),
            [](const TestInProgress& a, const TestInProgress& b) {
              return std::tie(a.name, a.group) < std::tie(b.name, b.group);
            });
  // The accepted files are read once more, together, for the totals over the group; with none,
  // view.group keeps its default values.
  if (!all.empty()) view.group = ReadGroup(all, noStandardInput);
  return view;
}

}  // namespace temprix::web
