/*
 * Checks two install helpers: one judges a path string by its form, the other picks the folder of
 * the next disk. The path cases are a table of plain strings; the disk cases need real folders,
 * made in a temporary folder, and pass in the variable lookup as a function.
 */
#include <gtest/gtest.h>

#include "install/next_disk.h"
#include "install/path_check.h"
#include "tests/install/temp_folder.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;

TEST(InstallPath, AcceptsDriveColonBackslashAndNothingElse) {
  // 3 + 64 + 1 = 68, and the 11 characters of TEMPRIX.CFG bring it to 79; one more letter must be
  // refused.
  const std::string longest = "C:\\" + std::string(64, 'A') + "\\";  // 68 characters
  const struct {
    std::string path;
    bool valid;
  } cases[] = {
      {"C:\\TEMPRIX\\", true},
      {"B:\\", true},
      {"Z:\\APPS\\TEST\\", true},
      {longest, true},
      {"C:\\" + std::string(65, 'A') + "\\", false},  // no room left for TEMPRIX.CFG
      {"1:\\X\\", false},
      {"C\\X\\", false},
      {"C:\\X:Y\\", false},
      {"C:X\\", false},
      {"c:\\X\\", false},  // the dialogue upper-cases letters before the check
      {"\\", false},
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidInstallPath(c.path), c.valid) << c.path;
  }
}

TEST(NextDisk, SiblingWithTheNextNumberElseTheSameDriveUnlessNamed) {
  testing::TempFolder tmp;
  fs::create_directories(tmp.Path() / "disk1");
  fs::create_directories(tmp.Path() / "disk2");
  fs::create_directories(tmp.Path() / "disk9");
  // Makes the step from 9 to 10 visible, where the number gains a digit.
  fs::create_directories(tmp.Path() / "disk10");
  fs::create_directories(tmp.Path() / "floppy");
  auto none = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
  EXPECT_EQ(NextDiskFolder(tmp.Path() / "disk1", none), tmp.Path() / "disk2");
  EXPECT_EQ(NextDiskFolder(tmp.Path() / "disk9", none), tmp.Path() / "disk10");
  // No disk3 was created, so the answer stays on disk2.
  EXPECT_EQ(NextDiskFolder(tmp.Path() / "disk2", none), tmp.Path() / "disk2");
  EXPECT_EQ(NextDiskFolder(tmp.Path() / "floppy", none), tmp.Path() / "floppy");
  auto named = [&](const std::string& n) -> std::optional<std::string> {
    if (n == "TEMPRIX_NEXT_DISK") return (tmp.Path() / "floppy").string();
    return std::nullopt;
  };
  // disk2 exists here too, so this shows that the named folder wins over the numbered sibling.
  EXPECT_EQ(NextDiskFolder(tmp.Path() / "disk1", named), tmp.Path() / "floppy");
}

}  // namespace
}  // namespace temprix
