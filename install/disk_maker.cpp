/*
 * Turns a ready package folder into distribution disks in three steps. CollectPackage reads the
 * folder into memory and packs what the installer will copy, LayoutDisks shares the result out
 * over disks of a given size, and WriteDisks writes each disk as a folder. Nothing is written
 * before the last step, so a package that is refused leaves earlier disks as they were. What makes
 * a package unusable is thrown as HostError; what can be borne becomes a warning, which
 * LayoutDisks hands to its caller.
 */
#include "install/disk_maker.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <system_error>

#include "install/packed_file.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kInstallerName = "install";
constexpr std::string_view kExpanderName = "12m";
// The installer looks for this name and the marker's on the disks by its own constants, so a
// change here needs the same change there.
constexpr std::string_view kStoredExpander = "12m.$$_";
constexpr std::string_view kDiskMarker = "disk.###";

// The cast to unsigned char is needed here and in Lower: toupper and tolower are undefined for
// negative values, which a plain char above 127 may have.
std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The order of the copy passes: programs, data, documents, configuration, batch files.
int KindOrder(std::string_view diskName) {
  static const std::map<std::string, int, std::less<>> order{
      {"ex_", 0}, {"da_", 1}, {"do_", 2}, {"cf_", 3}, {"ba_", 4}};
  // The last three characters are the kind: "README.ba_" gives "ba_" and so 4. The name must have
  // at least three, which holds for the names DiskNameFor makes.
  auto it = order.find(diskName.substr(diskName.size() - 3));
  return it == order.end() ? 5 : it->second;
}

// On the host a program is known by a name without a dot and the owner's execute permission; both
// are needed.
bool IsProgram(const fs::directory_entry& entry) {
  std::error_code ec;
  auto perms = entry.status(ec).permissions();
  return entry.path().filename().string().find('.') == std::string::npos &&
         (perms & fs::perms::owner_exec) != fs::perms::none;
}

// The room a file takes in whole clusters: 513 bytes need 2 clusters and count as 1024. An empty
// file is counted as one cluster.
std::uint64_t OnDisk(const DiskFile& f) {
  std::uint64_t clusters = (f.bytes.size() + kClusterBytes - 1) / kClusterBytes;
  return std::max<std::uint64_t>(clusters, 1) * kClusterBytes;
}

DiskFile Marker(int disk) {
  return {std::string(kDiskMarker),
          "TEMPRIX distribution disk " + std::to_string(disk) + ": another disk follows.\r\n",
          false};
}

void WriteDiskFile(const fs::path& folder, const DiskFile& file) {
  fs::path target = folder / file.name;
  HostFile out(target, HostFile::Mode::Write);
  out.Write(file.bytes);
  out.Close();
  std::error_code ec;
  // Set outright, so that the user's umask has no say in what the disks carry: 755 for what is run
  // from the disk, 644 for the rest.
  fs::permissions(target,
                  file.executable
                      ? fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec
                      : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read,
                  ec);
  if (ec) throw HostError("cannot set permissions of " + target.string() + ": " + ec.message());
}

// Guards the removal in WriteDisks: "disk1" and "disk12" match, while "disk" and "disk1a" do not
// and are kept.
bool IsDiskFolderName(const std::string& name) {
  return name.size() > 4 && name.starts_with("disk") &&
         std::all_of(name.begin() + 4, name.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// The base name goes to upper case and the packed extension to lower case, whatever the package
// uses: "ptl.dat" becomes "PTL.da_". Only the last dot counts, so "A.B.DOC" becomes "A.B.do_".
std::optional<std::string> DiskNameFor(std::string_view packageName, bool program) {
  if (program) {
    if (packageName.empty() || packageName.find('.') != std::string_view::npos) return {};
    return Upper(packageName) + ".ex_";
  }
  std::size_t dot = packageName.rfind('.');
  // A name without a dot that is no program, or one that starts with its only dot, has no base
  // name and extension to work with.
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string ext = Upper(packageName.substr(dot + 1));
  // These five differ in their first two letters, so the shortened extension still tells the
  // installer which one to restore.
  if (ext != "EXE" && ext != "DAT" && ext != "DOC" && ext != "CFG" && ext != "BAT") return {};
  return Upper(packageName.substr(0, dot)) + "." + Lower(ext.substr(0, 2)) + "_";
}

DistributionSet CollectPackage(const fs::path& package) {
  std::error_code ec;
  if (!fs::is_directory(package, ec)) throw HostError("no package folder " + package.string());

  DistributionSet set;
  bool haveInstaller = false, haveExpander = false, haveReadme = false;
  std::set<std::string> diskNames;
  std::vector<fs::directory_entry> entries;
  for (fs::directory_iterator it(package, ec), end; !ec && it != end; it.increment(ec)) {
    entries.push_back(*it);
  }
  if (ec) throw HostError("cannot list " + package.string() + ": " + ec.message());
  // A directory is listed in no fixed order; sorting gives the same disks for the same package.
  std::sort(entries.begin(), entries.end());

  for (const fs::directory_entry& entry : entries) {
    std::string name = entry.path().filename().string();
    if (entry.is_directory(ec)) {
      if (Upper(name) != "DATA") {
        throw HostError("the installer cannot carry the folder " + entry.path().string());
      }
      if (!fs::is_empty(entry.path(), ec)) {
        set.warnings.push_back("the files in " + entry.path().string() +
                               " are not carried; the installer creates DATA empty");
      }
      continue;
    }
    if (!entry.is_regular_file(ec)) throw HostError("not a plain file: " + entry.path().string());
    bool program = IsProgram(entry);
    // The name must match exactly and the file must be executable. An "install" without execute
    // permission goes on to DiskNameFor, which has no disk name for it, and the package is
    // refused.
    if (program && name == kInstallerName) {
      set.installer = {name, ReadWholeFile(entry.path()), true};
      haveInstaller = true;
      continue;
    }
    if (program && name == kExpanderName) {
      set.expander = {std::string(kStoredExpander), ReadWholeFile(entry.path()), true};
      haveExpander = true;
      continue;
    }
    std::optional<std::string> diskName = DiskNameFor(name, program);
    if (!diskName) {
      throw HostError("the installer cannot install " + entry.path().string() +
                      " (only programs and .DAT, .DOC, .CFG and .BAT files)");
    }
    // Compared in upper case, as DOS names ignore case. A program "temprix" and a file
    // "TEMPRIX.EXE" both become "TEMPRIX.ex_", and one would overwrite the other.
    if (!diskNames.insert(Upper(*diskName)).second) {
      throw HostError("two package files share the disk name " + *diskName);
    }
    // Programs and batch files are unpacked with execute permission.
    bool runnable = diskName->ends_with(".ex_") || diskName->ends_with(".ba_");
    haveReadme = haveReadme || Upper(*diskName) == "README.BA_";
    // The disk file itself is not run, so it is not marked executable; the permission travels
    // inside the packed data and is given back by the expander.
    set.packed.push_back({*diskName, PackBytes(ReadWholeFile(entry.path()), runnable), false});
  }
  if (!haveInstaller)
    throw HostError("the package has no installer '" + std::string(kInstallerName) + "'");
  if (!haveExpander)
    throw HostError("the package has no expander '" + std::string(kExpanderName) + "'");
  // The package's own README.BAT goes before the built-in one. This stands ahead of the sort so
  // that the added file joins the batch files.
  if (!haveReadme) set.packed.push_back({"README.ba_", PackBytes(ReadmeBatch(), true), false});

  // A stable sort keeps the name order within each kind.
  std::stable_sort(set.packed.begin(), set.packed.end(), [](const DiskFile& a, const DiskFile& b) {
    return KindOrder(a.name) < KindOrder(b.name);
  });
  return set;
}

// Fills one disk after the other and never goes back to an earlier one, which keeps the copy
// order. With 2048 bytes a disk, an installer of 600 bytes takes 1024; a file of 500 takes 512 and
// just fits with the marker's 512; the next file of 500 would make 2560 and opens disk 2.
std::vector<std::vector<DiskFile>> LayoutDisks(DistributionSet set, std::uint64_t capacity,
                                               std::vector<std::string>& warnings) {
  warnings.insert(warnings.end(), set.warnings.begin(), set.warnings.end());
  const std::uint64_t markerRoom = OnDisk(Marker(1));
  std::vector<std::vector<DiskFile>> disks(1);
  std::uint64_t used = 0;
  auto place = [&](DiskFile file, std::uint64_t reserve) {
    std::uint64_t size = OnDisk(file);
    // A disk that is still empty is never left behind, so an oversized file does not leave an
    // empty disk before it.
    if (used > 0 && used + size + reserve > capacity) {
      disks.emplace_back();
      used = 0;
    }
    // The oversized file is placed all the same. It leaves too little room for even one more
    // cluster, so whatever follows opens a new disk.
    if (size + reserve > capacity) {
      warnings.push_back(file.name + " (" + std::to_string(file.bytes.size()) +
                         " bytes) does not fit on one disk; it has a disk of its own");
    }
    used += size;
    disks.back().push_back(std::move(file));
  };
  place(std::move(set.installer), markerRoom);
  for (DiskFile& file : set.packed) place(std::move(file), markerRoom);
  // The expander is needed only once the last disk is in.
  place(std::move(set.expander), 0);
  // Only now is it known which disk is the last. The room for each marker was kept free while the
  // files were placed.
  for (std::size_t i = 0; i + 1 < disks.size(); ++i) {
    disks[i].push_back(Marker(static_cast<int>(i) + 1));
  }
  return disks;
}

void WriteDisks(const std::vector<std::vector<DiskFile>>& disks, const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw HostError("cannot create " + folder.string() + ": " + ec.message());
  std::vector<fs::path> old;
  // The old disk folders are listed first and removed afterwards, so that the folder does not
  // change under the iterator. All of them go, or a set of two disks would leave an earlier disk3
  // behind.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory() && IsDiskFolderName(it->path().filename().string())) {
      old.push_back(it->path());
    }
  }
  for (const fs::path& p : old) {
    fs::remove_all(p, ec);
    if (ec) throw HostError("cannot remove " + p.string() + ": " + ec.message());
  }
  for (std::size_t i = 0; i < disks.size(); ++i) {
    fs::path disk = folder / ("disk" + std::to_string(i + 1));
    fs::create_directory(disk, ec);
    if (ec) throw HostError("cannot create " + disk.string() + ": " + ec.message());
    for (const DiskFile& file : disks[i]) WriteDiskFile(disk, file);
  }
}

// The script compares names in upper case because the host may hold DOCPAGE.EXE in any case. exec
// replaces the shell, so the lines after the loop run only when no executable DOCPAGE.EXE was
// found.
std::string ReadmeBatch() {
  // A shell script on the host; the DOS command it stands for is in its comment.
  return "#!/bin/sh\n"
         "# README: DOCPAGE TEMPRIX.DOC - shows the instruction file page by page.\n"
         "cd \"$(dirname \"$0\")\" || exit 1\n"
         "for f in *; do\n"
         "  case \"$(printf '%s' \"$f\" | tr '[:lower:]' '[:upper:]')\" in\n"
         "    DOCPAGE.EXE) [ -x \"$f\" ] && exec \"./$f\" TEMPRIX.DOC ;;\n"
         "  esac\n"
         "done\n"
         "echo \"DOCPAGE.EXE is not in $(pwd)\" >&2\n"
         "exit 1\n";
}

}  // namespace temprix
