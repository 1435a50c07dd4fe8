#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// Where the programs of an installed package keep their files. The package's data sit in a
// shared folder no user may write, while TEMPRIX expects its files, the user's TEMPRIX.CFG
// and DATA\ in its current directory; so each user gets a program directory of their own,
// which reaches the shared data files through links and holds its own configuration and
// tests. A package update then brings new data files, and removing the package leaves the
// user's folder alone.

// The share folder the installed programs read, relative to the folder they are in.
inline constexpr std::string_view kShareFromProgramFolder = "../share/temprix";

// What the choice depends on, handed in so the rule can be tried without a real install.
struct ProgramDirectoryInputs {
  std::filesystem::path current;        // the folder the program was started in
  std::filesystem::path programFolder;  // the folder the running program is in
  std::optional<std::string> xdgDataHome, home;
  std::string dataFile;  // the file that marks a folder as a program directory
  // A tool run from anywhere may read the files of the folder it is in (build/package/).
  bool programFolderFallback = false;
};

struct ProgramDirectoryChoice {
  std::filesystem::path folder;
  // The installed share folder to fill `folder` from; empty when the folder is used as it is.
  std::filesystem::path share;
};

// The per-user folder: $XDG_DATA_HOME/temprix, or ~/.local/share/temprix when XDG_DATA_HOME
// is unset, empty or not absolute (as the XDG base directory rules say). Empty without either.
std::filesystem::path PerUserProgramDirectory(const std::optional<std::string>& xdgDataHome,
                                              const std::optional<std::string>& home);

// The starting folder when it holds the data file (as the programs always worked); else,
// for an installed program, the per-user folder; else, with the fallback, the folder the
// program is in when it holds the data file; else the starting folder, whose readers then
// report what is missing. Creates nothing.
ProgramDirectoryChoice ChooseProgramDirectory(const ProgramDirectoryInputs& in);

// Makes `folder` a program directory reached from `share`: the folder and its DATA\, a
// TEMPRIX.CFG copied from the package's defaults when the user has none, and a link for each
// other entry of the share folder. A link that points elsewhere (the package moved) is
// renewed; a real file of the user's stands. Throws std::filesystem::filesystem_error.
void PrepareProgramDirectory(const std::filesystem::path& folder,
                             const std::filesystem::path& share);

// The folder the running program is in (from /proc/self/exe); empty when unknown.
std::filesystem::path ProgramFolder();

// The inputs of this process: its current folder, /proc/self/exe and the environment.
ProgramDirectoryInputs ProgramDirectoryInputsOfThisProcess(std::string_view dataFile,
                                                           bool programFolderFallback = false);

// The folder this process would use, creating nothing (temprix --where).
std::filesystem::path WhereProgramDirectory(std::string_view dataFile);

// Chooses the folder, prepares it where it is the per-user one, and changes into it. When it
// cannot be made, `trouble` says why and the current folder stays.
struct EnteredProgramDirectory {
  std::filesystem::path folder;
  std::string trouble;
};
EnteredProgramDirectory EnterProgramDirectory(std::string_view dataFile,
                                              bool programFolderFallback = false);

}  // namespace temprix
