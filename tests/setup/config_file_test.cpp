#include "setup/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/host_error.h"
#include "setup/config_items.h"
#include "tests/setup/docpage_reader.h"
#include "tests/support/machine.h"
#include "tests/support/writes_refused.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Spill(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

TEST(ConfigFile, IsElevenBareLinesEndingInCrLfAsThePackageShipsIt) {
  Configuration c = DefaultConfiguration();
  EXPECT_EQ(FormatConfiguration(c),
            "DATA\\\r\n14\r\n1\r\n3\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n");
  // The package's own file is in that form.
  EXPECT_EQ(FormatConfiguration(c), Slurp(testing::DataDir() / "TEMPRIX.CFG"));
}

TEST(ConfigFile, AnEmptyFolderIsWrittenAsTwoDoubleQuotesSoNoLaterItemMoves) {
  Configuration c = DefaultConfiguration();
  c.dataPath.clear();
  c.textColor = 100;
  c.printerPort = "COM2";
  std::string bytes = FormatConfiguration(c);
  EXPECT_EQ(bytes, "\"\"\r\n100\r\n1\r\n3\r\nCOM2\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\nNO\r\n");

  Configuration read;
  ASSERT_TRUE(ParseConfiguration(bytes, read));
  EXPECT_EQ(read, c);
  // Written bare, the empty line is skipped as a line end and the text colour is taken for
  // the folder: that is the fault the quotes mend.
  std::string bare = bytes.substr(2);
  Configuration shifted;
  EXPECT_TRUE(!ParseConfiguration(bare, shifted) || shifted != c);
}

Configuration AtTheLimits() {
  Configuration c = DefaultConfiguration();
  c.dataPath = "C:\\" + std::string(74, 'D') + "\\";
  c.textColor = 15;
  c.backColor = 7;
  c.highlightColor = 0;
  c.printerPort = "COM4";
  c.mouseSetting = "NO";
  c.baudRate = "9600";
  c.parity = "S";
  c.dataBits = "5";
  c.stopBits = "2";
  c.displayOption = "YES";
  return c;
}

TEST(ConfigFile, TemprixReadsBackWhatWasWrittenAtTheLimits) {
  Configuration empty = DefaultConfiguration();
  empty.dataPath = "";
  empty.textColor = 0;
  for (const Configuration& c : {AtTheLimits(), empty, DefaultConfiguration()}) {
    Configuration read;
    ASSERT_TRUE(ParseConfiguration(FormatConfiguration(c), read));
    EXPECT_EQ(read, c);
  }
}

TEST(ConfigFile, DocPageReadsEveryItemWholeFromItsLineAsTemprixReadsIt) {
  Configuration empty = DefaultConfiguration();
  empty.dataPath.clear();
  empty.textColor = 100;
  for (const Configuration& c : {DefaultConfiguration(), AtTheLimits(), empty}) {
    std::vector<std::string> lines = testing::DocPageLines(FormatConfiguration(c));
    ASSERT_EQ(lines.size(), 11u);
    for (int i = 0; i < kConfigItemCount; ++i) {
      ConfigItem item = kConfigItems[i];
      std::string expected = ItemText(c, item);
      // DOCPAGE does not use the folder; it sees the quotes that keep TEMPRIX's items in place.
      if (item == ConfigItem::DataPath && expected.empty()) expected = "\"\"";
      EXPECT_EQ(lines[i], expected + "\n") << "line " << i + 1 << ": cut or shifted";
    }
  }
}

TEST(ConfigFile, DocPageTakesTheColoursTemprixTakes) {
  Configuration c = DefaultConfiguration();
  c.textColor = 15;
  c.backColor = 4;
  c.highlightColor = 6;
  EXPECT_EQ(testing::DocPageColorsOf(FormatConfiguration(c)), (testing::DocPageColors{15, 4, 6}));
  c.textColor = 100;
  EXPECT_EQ(testing::DocPageColorsOf(FormatConfiguration(c)).text, 100);
  // "YES" asks DOCPAGE for the package's own colours whatever the file says.
  c.displayOption = "YES";
  EXPECT_EQ(testing::DocPageColorsOf(FormatConfiguration(c)), (testing::DocPageColors{14, 1, 3}));
}

class ConfigFileOnDisk : public ::testing::Test {
 protected:
  testing::TempDir dir;
  DosFiles files{[](const std::string&) { return std::optional<std::string>(); }};
};

TEST_F(ConfigFileOnDisk, StartsFromTheValuesTemprixUses) {
  EXPECT_EQ(LoadConfiguration(files).source, ConfigSource::Missing);
  EXPECT_EQ(LoadConfiguration(files).config, DefaultConfiguration());

  // Ten lines: TEMPRIX takes every default, so the editor shows them too.
  Spill("TEMPRIX.CFG", "\"\"\r\n7\r\n0\r\n2\r\nCOM1\r\nNO\r\n2400\r\nE\r\n7\r\n2\r\n");
  LoadedConfiguration shortFile = LoadConfiguration(files);
  EXPECT_EQ(shortFile.source, ConfigSource::Unreadable);
  EXPECT_EQ(shortFile.config, DefaultConfiguration());

  Spill("TEMPRIX.CFG", "DATA\\\r\nblue\r\n0\r\n2\r\nCOM1\r\nNO\r\n2400\r\nE\r\n7\r\n2\r\nYES\r\n");
  EXPECT_EQ(LoadConfiguration(files).source, ConfigSource::Unreadable);

  // Any form TEMPRIX's item reader takes is read, also in a name of another case.
  fs::remove("TEMPRIX.CFG");
  Spill("temprix.cfg", "\"TESTS\\\",7,0,2,COM1,NO,2400,E,7,2,YES\r\n");
  LoadedConfiguration read = LoadConfiguration(files);
  EXPECT_EQ(read.source, ConfigSource::File);
  EXPECT_EQ(read.config.dataPath, "TESTS\\");
  EXPECT_EQ(read.config.textColor, 7);
  EXPECT_EQ(read.config.displayOption, "YES");
}

TEST_F(ConfigFileOnDisk, SavingReplacesTheFileInPlace) {
  Spill("temprix.cfg", "old");
  Configuration c = DefaultConfiguration();
  c.parity = "O";
  SaveConfiguration(files, c);
  EXPECT_EQ(Slurp("temprix.cfg"), FormatConfiguration(c));
  EXPECT_FALSE(fs::exists("TEMPRIX.CFG.$$$"));
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(ConfigFileOnDisk, AFailedSaveLeavesTheOldFileAsItWas) {
  const std::string old = FormatConfiguration(DefaultConfiguration());
  Spill("TEMPRIX.CFG", old);
  Configuration c = DefaultConfiguration();
  c.textColor = 2;
  // The new file cannot be written.
  {
    WritesRefused full;
    EXPECT_THROW(SaveConfiguration(files, c), HostError);
  }
  EXPECT_EQ(Slurp("TEMPRIX.CFG"), old);

  // A folder that may not be written to (root may write anywhere, so not for root).
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(".", 0555), 0);
    EXPECT_THROW(SaveConfiguration(files, c), HostError);
    ::chmod(".", 0755);
    EXPECT_EQ(Slurp("TEMPRIX.CFG"), old);
  }
}

}  // namespace
}  // namespace temprix
