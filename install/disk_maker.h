#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace temprix {

// One file as it is written onto a distribution disk.
struct DiskFile {
  std::string name;  // "TEMPRIX.ex_", "install", "12m.$$_", "disk.###"
  std::string bytes;
  bool executable = false;  // written with execute permission
};

// Everything the disks carry, made from the ready program directory: the installer (as it
// is, started from the first disk), the expander (as it is, stored as 12m.$$_ on the last
// disk) and every other file of the package packed under its disk name.
struct DistributionSet {
  DiskFile installer;
  DiskFile expander;
  std::vector<DiskFile> packed;  // in the order they go onto the disks
  std::vector<std::string> warnings;
};

// A 3.5-inch high-density disk: 2847 free clusters of 512 bytes after formatting.
inline constexpr std::uint64_t kHighDensityDiskBytes = 2847ull * 512;
inline constexpr std::uint64_t kClusterBytes = 512;

// The disk name of a package file. A program (no extension) becomes NAME.ex_, so that
// "COPY *.ex_ C:\TEMPRIX\*.exe" installs it as NAME.exe; "PTL.DAT" becomes "PTL.da_", and
// likewise .EXE, .DOC, .CFG and .BAT. Nothing for a file the installer would not copy.
std::optional<std::string> DiskNameFor(std::string_view packageName, bool program);

// Reads the package folder. Throws HostError for a file the installer could not install
// (an unknown extension, a folder other than DATA/) and when the installer or the expander
// is missing, so that no file of the package is silently left off the disks. DATA/ is the
// user's (tests and print files saved while trying the package): the installer creates it
// empty, and files found in it are left off with a warning.
DistributionSet CollectPackage(const std::filesystem::path& package);

// Shares the files out over disks of `capacity` bytes, whole files only and in order: the
// installer on the first disk, the marker "disk.###" on every disk but the last, the
// expander on the last. A file larger than a disk gets a disk of its own and a warning.
std::vector<std::vector<DiskFile>> LayoutDisks(DistributionSet set, std::uint64_t capacity,
                                               std::vector<std::string>& warnings);

// Writes the disks as folders disk1, disk2, ... inside `folder`, replacing earlier ones.
void WriteDisks(const std::vector<std::vector<DiskFile>>& disks,
                const std::filesystem::path& folder);

// The instruction launcher the closing screen names: shows TEMPRIX.DOC with DOCPAGE.
std::string ReadmeBatch();

}  // namespace temprix
