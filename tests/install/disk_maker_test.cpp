/*
 * Checks how a package folder becomes a set of distribution disks. The fixture writes a small
 * package into a temporary folder; CollectPackage packs it into a DistributionSet, LayoutDisks
 * takes that set over and shares its files out by disk capacity, and WriteDisks turns the result
 * into folders disk1, disk2 and so on. Problems come back in two ways: a HostError for a package
 * that is refused, and warning texts for one that can still be made into disks.
 */
#include "install/disk_maker.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "install/packed_file.h"
#include "platform/host_error.h"
#include "tests/install/temp_folder.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteFile;

// The standard fixes the sequence of mt19937, so the same length and seed give the same bytes on
// every run. The fixture gives its programs different seeds, so a mix-up between two of them shows
// as a difference.
std::string Noise(std::size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xff);
  return s;
}

void WriteProgram(const fs::path& path, std::string_view bytes) {
  WriteFile(path, bytes);
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

// A package folder like build/package, with programs of incompressible bytes so that the
// sizes on the disks are known.
class PackageFixture : public ::testing::Test {
 protected:
  PackageFixture() {
    // This also makes the package folder itself, which the writes below need. DATA stays empty
    // here, because a file in it would bring a warning.
    fs::create_directories(Package() / "DATA");
    WriteProgram(Package() / "install", Noise(40'000, 1));
    WriteProgram(Package() / "12m", Noise(30'000, 2));
    WriteProgram(Package() / "temprix", Noise(100'000, 3));
    WriteProgram(Package() / "docpage", Noise(60'000, 4));
    WriteProgram(Package() / "setup", Noise(50'000, 5));
    for (const char* name : {"TEMPRIX.DAT", "PTL.DAT", "SSE.DAT", "PWF.DAT"}) {
      WriteFile(Package() / name, std::string("\"data of \",\"") + name + "\"\r\n");
    }
    WriteFile(Package() / "ADDINFO.DOC", "More about temperaments.\r\n");
    WriteFile(Package() / "TEMPRIX.DOC", "How to use TEMPRIX.\r\n");
    WriteFile(Package() / "TEMPRIX.CFG", "DATA\\\r\n14\r\n");
  }
  fs::path Package() const { return tmp_.Path() / "package"; }

  TempFolder tmp_;
};

// The name is put in upper case and the last letter of its extension becomes an underscore:
// addinfo.doc gives ADDINFO.do_. A program without an extension is named as an .EXE, so temprix
// gives TEMPRIX.ex_. Other extensions, a plain file without one, and a program that has one, such
// as temprix.sh, get no name.
TEST(DiskName, ProgramsAndDataFilesGetTheirPackedNames) {
  EXPECT_EQ(DiskNameFor("temprix", true), "TEMPRIX.ex_");
  EXPECT_EQ(DiskNameFor("docpage", true), "DOCPAGE.ex_");
  EXPECT_EQ(DiskNameFor("TEMPRIX.DAT", false), "TEMPRIX.da_");
  EXPECT_EQ(DiskNameFor("addinfo.doc", false), "ADDINFO.do_");
  EXPECT_EQ(DiskNameFor("TEMPRIX.CFG", false), "TEMPRIX.cf_");
  EXPECT_EQ(DiskNameFor("README.BAT", false), "README.ba_");
  EXPECT_EQ(DiskNameFor("FORM.EXE", false), "FORM.ex_");
  EXPECT_EQ(DiskNameFor("NOTES.TXT", false), std::nullopt);
  EXPECT_EQ(DiskNameFor("Makefile", false), std::nullopt);
  EXPECT_EQ(DiskNameFor("temprix.sh", true), std::nullopt);
}

TEST_F(PackageFixture, EveryPackageFileIsCarriedPackedInCopyOrder) {
  DistributionSet set = CollectPackage(Package());
  EXPECT_EQ(set.installer.name, "install");
  EXPECT_EQ(set.installer.bytes, ReadWholeFile(Package() / "install"));
  EXPECT_EQ(set.expander.name, "12m.$$_");
  EXPECT_EQ(set.expander.bytes, ReadWholeFile(Package() / "12m"));

  std::vector<std::string> names;
  for (const DiskFile& f : set.packed) names.push_back(f.name);
  // The order goes by kind (programs, data, documents, configuration, batch file) and by name
  // within a kind. README.ba_ has no source in the package folder: it is generated while
  // collecting.
  EXPECT_EQ(names, (std::vector<std::string>{"DOCPAGE.ex_", "SETUP.ex_", "TEMPRIX.ex_", "PTL.da_",
                                             "PWF.da_", "SSE.da_", "TEMPRIX.da_", "ADDINFO.do_",
                                             "TEMPRIX.do_", "TEMPRIX.cf_", "README.ba_"}));
  const std::map<std::string, std::string> sources{
      {"TEMPRIX.ex_", "temprix"}, {"PTL.da_", "PTL.DAT"}, {"TEMPRIX.cf_", "TEMPRIX.CFG"}};
  for (const DiskFile& f : set.packed) {
    UnpackedFile u = UnpackBytes(f.bytes);
    EXPECT_EQ(u.executable, f.name.ends_with(".ex_") || f.name.ends_with(".ba_")) << f.name;
    if (auto it = sources.find(f.name); it != sources.end()) {
      EXPECT_EQ(u.bytes, ReadWholeFile(Package() / it->second)) << f.name;
    }
    if (f.name == "README.ba_") {
      EXPECT_NE(u.bytes.find("TEMPRIX.DOC"), std::string::npos);
    }
  }
}

// Each of the first two cases removes what it added, so the next refusal can have only one cause.
// The missing expander comes last because it is not put back.
TEST_F(PackageFixture, RefusesWhatTheInstallerCouldNotInstall) {
  {
    WriteFile(Package() / "NOTES.TXT", "x");
    EXPECT_THROW(CollectPackage(Package()), HostError);
    fs::remove(Package() / "NOTES.TXT");
  }
  {
    fs::create_directories(Package() / "TOOLS");
    EXPECT_THROW(CollectPackage(Package()), HostError);
    fs::remove(Package() / "TOOLS");
  }
  {
    fs::remove(Package() / "12m");
    EXPECT_THROW(CollectPackage(Package()), HostError);
  }
}

TEST_F(PackageFixture, TheUsersFilesInDataAreLeftOffWithAWarning) {
  WriteFile(Package() / "DATA" / "SMITH.TST", "a saved test");
  DistributionSet set = CollectPackage(Package());
  ASSERT_EQ(set.warnings.size(), 1u);
  EXPECT_NE(set.warnings[0].find("DATA"), std::string::npos);
  for (const DiskFile& f : set.packed) EXPECT_EQ(f.name.find("SMITH"), std::string::npos);
  std::vector<std::string> warnings;
  // Everything fits on one disk here, so the single warning counted below is the one the set
  // brought along from collecting.
  LayoutDisks(std::move(set), kHighDensityDiskBytes, warnings);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(PackageFixture, DisksSplitWholeFilesWithMarkersAndTheExpanderLast) {
  constexpr std::uint64_t kCapacity = 120 * 1024;
  std::vector<std::string> warnings;
  DistributionSet set = CollectPackage(Package());
  // The names must be noted before the set is moved into LayoutDisks, as they could not be relied
  // on afterwards.
  std::vector<std::string> order;
  for (const DiskFile& f : set.packed) order.push_back(f.name);
  auto disks = LayoutDisks(std::move(set), kCapacity, warnings);

  // The noise in the five programs alone comes to 280,000 bytes, and two disks of 122,880 hold
  // only 245,760.
  ASSERT_GE(disks.size(), 3u);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(disks.front().front().name, "install");
  std::vector<std::string> carried;
  for (std::size_t i = 0; i < disks.size(); ++i) {
    SCOPED_TRACE("disk " + std::to_string(i + 1));
    std::uint64_t used = 0;
    bool marker = false, expander = false;
    for (const DiskFile& f : disks[i]) {
      // Files take up whole sectors of 512 bytes: 512 bytes count as 512, but 513 count as 1024.
      used += (f.bytes.size() + 511) / 512 * 512;
      marker = marker || f.name == "disk.###";
      expander = expander || f.name == "12m.$$_";
      if (f.name != "disk.###" && f.name != "12m.$$_" && f.name != "install") {
        carried.push_back(f.name);
      }
    }
    EXPECT_LE(used, kCapacity);
    EXPECT_EQ(marker, i + 1 < disks.size());
    EXPECT_EQ(expander, i + 1 == disks.size());
  }
  // Joined over the disks, the packed files must give the collected list again, so none is lost,
  // doubled or moved out of order.
  EXPECT_EQ(carried, order);

  // One disk when everything fits.
  auto single = LayoutDisks(CollectPackage(Package()), kHighDensityDiskBytes, warnings);
  ASSERT_EQ(single.size(), 1u);
  for (const DiskFile& f : single[0]) EXPECT_NE(f.name, "disk.###");
}

TEST_F(PackageFixture, AFileLargerThanADiskGetsItsOwnDiskAndAWarning) {
  WriteProgram(Package() / "temprix", Noise(200'000, 9));
  std::vector<std::string> warnings;
  auto disks = LayoutDisks(CollectPackage(Package()), 120 * 1024, warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("TEMPRIX.ex_"), std::string::npos);
  bool alone = false;
  for (const auto& disk : disks) {
    // If other files came before the program on its disk, the front name would not match and the
    // flag would stay false.
    if (disk.front().name == "TEMPRIX.ex_") alone = disk.size() <= 2;  // with its marker
  }
  EXPECT_TRUE(alone);
}

TEST_F(PackageFixture, WritesDiskFoldersAndReplacesOldOnes) {
  fs::path out = tmp_.Path() / "disks";
  // This set needs fewer than seven disks, so disk7 stands for a leftover of a larger set; keep is
  // not named like a disk and must survive.
  fs::create_directories(out / "disk7");
  fs::create_directories(out / "keep");
  std::vector<std::string> warnings;
  auto disks = LayoutDisks(CollectPackage(Package()), 120 * 1024, warnings);
  WriteDisks(disks, out);

  EXPECT_FALSE(fs::exists(out / "disk7"));
  EXPECT_TRUE(fs::exists(out / "keep"));
  for (std::size_t i = 0; i < disks.size(); ++i) {
    fs::path disk = out / ("disk" + std::to_string(i + 1));
    for (const DiskFile& f : disks[i]) {
      EXPECT_EQ(ReadWholeFile(disk / f.name), f.bytes) << f.name;
      auto exec = fs::status(disk / f.name).permissions() & fs::perms::owner_exec;
      // Only the two files that run straight from the disk are executable there; for packed
      // programs the flag travels inside the packed bytes.
      EXPECT_EQ(exec != fs::perms::none, f.name == "install" || f.name == "12m.$$_") << f.name;
    }
  }
}

}  // namespace
}  // namespace temprix
