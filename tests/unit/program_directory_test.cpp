/*
 * Checks how the program's working folder is chosen and how a user's own folder is filled from an
 * installed package. ChooseProgramDirectory only decides: it returns the folder to use and, when
 * that is the user's own, the package's share folder to fill it from. PrepareProgramDirectory does
 * the work on disk and can be run again at each start. The fixture builds a new tree under /tmp
 * for each test and removes it afterwards, so no test sees another's files.
 */
#include "platform/program_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace temprix {
namespace {

namespace fs = std::filesystem;

// Replaces what the file held. Opening follows a symbolic link, so writing to a link would change
// the file it points at.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

// Follows links as well, and gives an empty string for a file that cannot be opened.
std::string Read(const fs::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A scratch tree with an installed package (prefix/bin, prefix/share/temprix), a build's
// program folder that holds the data files, a home folder and an empty starting folder.
class ProgramDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's final name over the six X characters, so it needs a writable
    // array and not a string literal.
    char name[] = "/tmp/temprix-progdir-XXXXXX";
    root_ = ::mkdtemp(name);
    fs::create_directories(bin());
    fs::create_directories(share());
    fs::create_directories(build());
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "empty");
    // The data files go into both the share and the build folder but not into bin, which is how an
    // installed program differs from a build here.
    for (const char* f : {"TEMPRIX.DAT", "PTL.DAT", "CSE.DAT", "ADDINFO.DOC"}) {
      Write(share() / f, f);
      Write(build() / f, f);
    }
    Write(share() / "TEMPRIX.CFG", "defaults");
    fs::create_directory(share() / "web");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path bin() const { return root_ / "usr" / "bin"; }
  fs::path share() const { return root_ / "usr" / "share" / "temprix"; }
  fs::path build() const { return root_ / "build" / "package"; }
  fs::path home() const { return root_ / "home"; }
  // Where the user's folder lies when XDG_DATA_HOME gives no usable place.
  fs::path own() const { return home() / ".local" / "share" / "temprix"; }

  fs::path root_;
};

TEST_F(ProgramDirectoryTest, TheFolderFollowsWhereTheProgramStartsAndIsInstalled) {
  // The first four fields after the label are the input, the last two the expected choice. An
  // empty share means there is no package to fill the folder from.
  struct Case {
    const char* what;
    fs::path current, programFolder;
    std::optional<std::string> xdg;
    bool fallback;
    fs::path folder, share;
  };
  const fs::path xdg = root_ / "xdg";
  // Data files in the current folder win over everything else. Next comes a program in usr/bin
  // with usr/share/temprix beside it, which leads to the user's own folder. Only when neither
  // holds does the fallback flag matter: with it the program's folder is used if one is known,
  // without it the current folder stays.
  const Case cases[] = {
      {"a folder with the data files is used as it is", build(), bin(), {}, false, build(), {}},
      {"installed, from elsewhere: the user's own",
       root_ / "empty",
       bin(),
       {},
       false,
       own(),
       share()},
      {"XDG_DATA_HOME names where", root_ / "empty", bin(), xdg.string(), false, xdg / "temprix",
       share()},
      {"a relative XDG_DATA_HOME is ignored", root_ / "empty", bin(), "rel", false, own(), share()},
      {"an empty XDG_DATA_HOME is ignored", root_ / "empty", bin(), "", false, own(), share()},
      {"a build run from elsewhere stays (TEMPRIX reports the files)",
       root_ / "empty",
       build(),
       {},
       false,
       root_ / "empty",
       {}},
      {"a tool run from elsewhere reads its own folder's",
       root_ / "empty",
       build(),
       {},
       true,
       build(),
       {}},
      {"no program folder known", root_ / "empty", {}, {}, true, root_ / "empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramDirectoryChoice choice = ChooseProgramDirectory(
        {c.current, c.programFolder, c.xdg, home().string(), "TEMPRIX.DAT", c.fallback});
    EXPECT_EQ(choice.folder, c.folder);
    EXPECT_EQ(choice.share, c.share);
  }
  // Choosing creates nothing.
  EXPECT_FALSE(fs::exists(own()));
}

TEST_F(ProgramDirectoryTest, WithoutHomeOrDataHomeThereIsNoOwnFolder) {
  // Unset and empty values count the same, and the empty path says that there is no such folder.
  EXPECT_EQ(PerUserProgramDirectory(std::nullopt, std::nullopt), fs::path());
  EXPECT_EQ(PerUserProgramDirectory("", ""), fs::path());
  // The program is installed here, yet with nowhere to put an own folder the choice falls back to
  // the current one.
  ProgramDirectoryChoice choice =
      ChooseProgramDirectory({root_ / "empty", bin(), {}, {}, "TEMPRIX.DAT", false});
  EXPECT_EQ(choice.folder, root_ / "empty");
}

// The first start makes the folder; later starts keep what the user made and changed,
// bring new data files and renew links that point at a package that moved, and never
// replace a real file of the user's.
TEST_F(ProgramDirectoryTest, PreparingKeepsTheUsersFilesAndFollowsThePackage) {
  PrepareProgramDirectory(own(), share());
  EXPECT_TRUE(fs::is_directory(own() / "DATA"));
  // The configuration must be a real copy: through a link, a changed setting would be written into
  // the package's defaults.
  EXPECT_FALSE(fs::is_symlink(own() / "TEMPRIX.CFG"));
  EXPECT_EQ(Read(own() / "TEMPRIX.CFG"), "defaults");
  for (const char* f : {"TEMPRIX.DAT", "PTL.DAT", "CSE.DAT", "ADDINFO.DOC", "web"}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(fs::is_symlink(own() / f));
    EXPECT_EQ(fs::read_symlink(own() / f), share() / f);
  }

  Write(own() / "TEMPRIX.CFG", "changed by SETUP");
  Write(own() / "DATA" / "SMITH.TST", "a test");
  // The link has to go first, or the next write would pass through it and change the package's
  // PTL.DAT.
  fs::remove(own() / "PTL.DAT");
  Write(own() / "PTL.DAT", "the user's own");
  Write(share() / "NEW.DAT", "new");
  // The package is copied, not moved, so the old links still lead to real files. They have to be
  // renewed because their target differs from the new share folder, not because they are broken.
  const fs::path moved = root_ / "opt" / "temprix";
  fs::create_directories(moved.parent_path());
  fs::copy(share(), moved, fs::copy_options::recursive);

  PrepareProgramDirectory(own(), moved);
  EXPECT_EQ(Read(own() / "TEMPRIX.CFG"), "changed by SETUP");
  EXPECT_EQ(Read(own() / "DATA" / "SMITH.TST"), "a test");
  EXPECT_EQ(Read(own() / "PTL.DAT"), "the user's own");
  EXPECT_EQ(fs::read_symlink(own() / "TEMPRIX.DAT"), moved / "TEMPRIX.DAT");
  EXPECT_EQ(fs::read_symlink(own() / "NEW.DAT"), moved / "NEW.DAT");
}

// File names on Linux differ by case, so a check for TEMPRIX.CFG alone would miss the user's file
// and put a second configuration beside it.
TEST_F(ProgramDirectoryTest, AConfigurationInAnyCaseIsTheUsers) {
  fs::create_directories(own());
  Write(own() / "temprix.cfg", "lower case");
  PrepareProgramDirectory(own(), share());
  EXPECT_EQ(Read(own() / "temprix.cfg"), "lower case");
  int configurations = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(own())) {
    std::string name = e.path().filename().string();
    configurations += name == "temprix.cfg" || name == "TEMPRIX.CFG";
  }
  EXPECT_EQ(configurations, 1);
}

TEST_F(ProgramDirectoryTest, AFolderThatCannotBeMadeThrows) {
  // A plain file stands where a parent folder is needed, so creating the folder below it fails
  // whatever rights the user has.
  Write(root_ / "blocked", "a file where the folder would go");
  EXPECT_THROW(PrepareProgramDirectory(root_ / "blocked" / "temprix", share()),
               fs::filesystem_error);
}

}  // namespace
}  // namespace temprix
