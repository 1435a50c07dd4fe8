/*
 * Decides which folder the program works in, fills it from the installed share folder when needed,
 * and makes it the current directory. Choosing only looks at the disk; a non-empty share in the
 * choice is the signal for EnterProgramDirectory to call PrepareProgramDirectory. Preparation has
 * to come before the change of directory, since a first run may have no folder yet. File system
 * errors raised by either step end up as text in the result.
 */
#include "platform/program_directory.h"

#include <cstdlib>
#include <system_error>

#include "platform/dos_files.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kConfigurationFile = "TEMPRIX.CFG";
constexpr std::string_view kDataFolder = "DATA";

bool Holds(const fs::path& folder, std::string_view file) {
  // The error code keeps a failed lookup from throwing: it counts as absent. Links are followed,
  // so a link to the shared data file counts as holding it.
  std::error_code ec;
  return !folder.empty() && fs::is_regular_file(DosFiles::FindIgnoringCase(folder, file), ec);
}

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only; other bytes have to match exactly.
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

// One entry of the share folder reached from the program directory.
void Link(const fs::path& target, const fs::path& folder, const std::string& name) {
  fs::path entry = DosFiles::FindIgnoringCase(folder, name);
  std::error_code ec;
  // Looks at the link itself, not its target, so a dangling link is still found and replaced;
  // otherwise creating the new link would fail on the taken name.
  fs::file_status status = fs::symlink_status(entry, ec);
  if (fs::exists(status)) {
    if (!fs::is_symlink(status)) return;
    if (fs::read_symlink(entry, ec) == target) return;
    fs::remove(entry);
  }
  fs::create_symlink(target, folder / name);
}

}  // namespace

fs::path PerUserProgramDirectory(const std::optional<std::string>& xdgDataHome,
                                 const std::optional<std::string>& home) {
  // An empty string makes a relative path, so it falls through to the home folder too.
  if (xdgDataHome && fs::path(*xdgDataHome).is_absolute()) {
    return fs::path(*xdgDataHome) / "temprix";
  }
  if (home && !home->empty()) return fs::path(*home) / ".local" / "share" / "temprix";
  return {};
}

ProgramDirectoryChoice ChooseProgramDirectory(const ProgramDirectoryInputs& in) {
  if (Holds(in.current, in.dataFile)) return {in.current, {}};
  if (!in.programFolder.empty()) {
    // Worked out on the text alone: /usr/bin gives /usr/bin/../share/temprix, which becomes
    // /usr/share/temprix.
    fs::path share = (in.programFolder / kShareFromProgramFolder).lexically_normal();
    fs::path own = PerUserProgramDirectory(in.xdgDataHome, in.home);
    if (Holds(share, in.dataFile) && !own.empty()) return {own, share};
    if (in.programFolderFallback && Holds(in.programFolder, in.dataFile)) {
      return {in.programFolder, {}};
    }
  }
  return {in.current, {}};
}

void PrepareProgramDirectory(const fs::path& folder, const fs::path& share) {
  fs::create_directories(folder / kDataFolder);
  if (!Holds(folder, kConfigurationFile)) {
    fs::path defaults = DosFiles::FindIgnoringCase(share, kConfigurationFile);
    fs::copy_file(defaults, folder / kConfigurationFile, fs::copy_options::skip_existing);
    // The copy is the user's own to change with SETUP, whatever the shared file allows.
    fs::permissions(folder / kConfigurationFile, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add);
  }
  for (const fs::directory_entry& e : fs::directory_iterator(share)) {
    std::string name = e.path().filename().string();
    // These two belong to the user. Linking them would send the user's changes to the shared
    // copies.
    if (SameNameIgnoringCase(name, kConfigurationFile) || SameNameIgnoringCase(name, kDataFolder)) {
      continue;
    }
    Link(e.path(), folder, name);
  }
}

fs::path ProgramFolder() {
  std::error_code ec;
  // On failure the empty path makes ChooseProgramDirectory skip both the share folder and the
  // fallback, leaving the starting folder.
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

ProgramDirectoryInputs ProgramDirectoryInputsOfThisProcess(std::string_view dataFile,
                                                           bool programFolderFallback) {
  ProgramDirectoryInputs in;
  std::error_code ec;
  in.current = fs::current_path(ec);
  in.programFolder = ProgramFolder();
  in.xdgDataHome = Env("XDG_DATA_HOME");
  in.home = Env("HOME");
  in.dataFile = std::string(dataFile);
  in.programFolderFallback = programFolderFallback;
  return in;
}

fs::path WhereProgramDirectory(std::string_view dataFile) {
  return ChooseProgramDirectory(ProgramDirectoryInputsOfThisProcess(dataFile)).folder;
}

EnteredProgramDirectory EnterProgramDirectory(std::string_view dataFile,
                                              bool programFolderFallback) {
  ProgramDirectoryInputs in = ProgramDirectoryInputsOfThisProcess(dataFile, programFolderFallback);
  ProgramDirectoryChoice choice = ChooseProgramDirectory(in);
  // Starts out as the current folder and changes only once the move has succeeded, so after an
  // error it still names where the process is.
  EnteredProgramDirectory entered{in.current, {}};
  try {
    if (!choice.share.empty()) PrepareProgramDirectory(choice.folder, choice.share);
    fs::current_path(choice.folder);
    entered.folder = choice.folder;
  } catch (const fs::filesystem_error& e) {
    entered.trouble =
        "cannot use the program directory " + choice.folder.string() + ": " + e.code().message();
  }
  return entered;
}

}  // namespace temprix
