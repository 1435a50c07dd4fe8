#include "web/session_setup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace temprix::web {

namespace fs = std::filesystem;

namespace {

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool PassedOn(std::string_view entry) {
  static constexpr std::array<std::string_view, 8> kNames{
      "PATH=", "HOME=", "USER=", "LOGNAME=", "TZ=", "TMPDIR=", "PAPERSIZE=", "ESCDELAY="};
  for (std::string_view name : kNames) {
    if (StartsWith(entry, name)) return true;
  }
  for (std::string_view prefix : {"TEMPRIX_DRIVE_", "TEMPRIX_LPT", "TEMPRIX_COM"}) {
    if (StartsWith(entry, prefix)) return true;
  }
  return false;
}

// A folder of the facilitator's alone, made if missing; one that is there stays as it is.
void MakePrivateDirectory(const fs::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw fs::filesystem_error("cannot make the folder", folder,
                               std::error_code(errno, std::generic_category()));
  }
}

}  // namespace

std::vector<std::string> SessionEnvironment(const std::vector<std::string>& serverEnvironment,
                                            std::string_view browserKey, bool allowSetup,
                                            bool ownFolder) {
  std::vector<std::string> env;
  for (const std::string& entry : serverEnvironment) {
    if (PassedOn(entry)) env.push_back(entry);
  }
  // The server's own locale may lack UTF-8, which would draw the boxes as ASCII stand-ins
  // in a page that shows UTF-8 perfectly well.
  env.emplace_back("LANG=C.UTF-8");
  env.emplace_back("TERM=xterm-256color");
  env.emplace_back("COLORTERM=truecolor");
  env.emplace_back("TEMPRIX_SOUND=fd:" + std::to_string(kSoundDescriptor));
  if (!browserKey.empty()) env.push_back("TEMPRIX_OWNER=" + std::string(browserKey));
  if (!allowSetup) env.emplace_back("TEMPRIX_REFUSE=SETUP");
  env.emplace_back(ownFolder ? "TEMPRIX_OWN_FOLDER=1" : "TEMPRIX_OWN_FOLDER=0");
  return env;
}

fs::path PreparePrivateFolder(const fs::path& root, std::string_view browserKey) {
  fs::path folder = root / "PRIVATE" / std::string(browserKey);
  for (const fs::path& f : {root / "PRIVATE", folder, folder / "DATA"}) MakePrivateDirectory(f);
  for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;  // DATA, PRIVATE and web/ stay the root's
    fs::path link = folder / entry.path().filename();
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(link, ec)) || fs::exists(fs::symlink_status(link, ec))) {
      continue;  // there already, or replaced by a file of the taker's own (a SETUP save)
    }
    fs::create_symlink(fs::absolute(entry.path()), link);
  }
  return folder;
}

bool RemoveUnusedPrivateFolder(const fs::path& root, std::string_view browserKey) {
  const fs::path folder = root / "PRIVATE" / std::string(browserKey);
  std::error_code ec;
  const fs::path absoluteRoot = fs::absolute(root, ec);
  if (ec) return false;
  std::vector<fs::path> links;
  bool hasData = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const fs::path name = entry.path().filename();
    const fs::file_status status = entry.symlink_status(ec);
    if (ec) return false;
    if (fs::is_symlink(status)) {
      // Only a link to the program directory's file of the same name is the server's.
      if (fs::read_symlink(entry.path(), ec) != absoluteRoot / name || ec) return false;
      links.push_back(entry.path());
    } else if (name == "DATA" && fs::is_directory(status) && fs::is_empty(entry.path(), ec) &&
               !ec) {
      hasData = true;
    } else {
      return false;
    }
  }
  if (ec) return false;
  for (const fs::path& link : links) {
    if (!fs::remove(link, ec) || ec) return false;
  }
  if (hasData && ::rmdir((folder / "DATA").c_str()) != 0) return false;
  return ::rmdir(folder.c_str()) == 0;
}

}  // namespace temprix::web
