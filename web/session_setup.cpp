#include "web/session_setup.h"

#include <array>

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
  fs::create_directories(folder / "DATA");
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

}  // namespace temprix::web
