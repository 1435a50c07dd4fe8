#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"

namespace temprix {

// The commands the interpreter does itself, on the host's files through DosFiles: DIR,
// DEL (ERASE) and COPY, the ones the programs of this package run. Like their DOS
// originals they report trouble as a message in their output ("File not found") and carry
// on; Run then returns 1, else 0. Output lines end in CR LF. Switches ("/W", also glued as
// in "*.TST/W") are accepted and ignored.
class BuiltinCommands {
 public:
  explicit BuiltinCommands(const DosFiles& files) : files_(files) {}

  // Whether `word` names one of these commands (any case).
  static bool Knows(std::string_view word);
  // Splits a built-in glued to its argument as DOS allowed it: "DIR\DATA", "DIR..".
  // Returns false (and changes nothing) for any other word.
  static bool SplitGluedWord(std::string& word, std::vector<std::string>& args);

  int Run(std::string_view word, const std::vector<std::string>& args, std::string& out) const;

  // The DOS name of a host folder: the drive whose folder holds it (the innermost when
  // drives nest) and the path below, upper-cased: "C:\TEMPRIX\DATA". A folder on no drive
  // is shown from the host's root: "\TMP\X".
  std::string DosNameOf(const std::filesystem::path& hostFolder) const;

 private:
  struct Entry {
    std::filesystem::path path;
    std::string name;  // as the host spells it
    bool isDirectory = false;
    unsigned long long size = 0;
    long long mtime = 0;  // seconds since the epoch
  };
  // A folder and the name pattern within it.
  struct Selection {
    std::filesystem::path folder;
    std::string dosFolder;  // the folder part as typed, e.g. "DATA\" (empty: current)
    std::string pattern;
  };

  int Dir(const std::vector<std::string>& args, std::string& out) const;
  int Del(const std::vector<std::string>& args, std::string& out) const;
  int Copy(const std::vector<std::string>& args, std::string& out) const;

  // Throws HostError for a drive that does not exist. With `folderMeansAll`, a name
  // that is an existing folder selects everything in it (DIR DATA, COPY A:\DISK1).
  Selection Select(std::string_view dosSpec, bool folderMeansAll) const;
  std::vector<Entry> Matching(const Selection& selection) const;

  const DosFiles& files_;
};

}  // namespace temprix
