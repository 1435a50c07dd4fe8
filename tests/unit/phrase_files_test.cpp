// The key-phrase files: their names, the reader the display and the chart share, and the
// package's 24 files against the room the display gives them.
#include "core/scoring/phrase_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> ReadPhrases(const fs::path& path) {
  PhraseFile file(path);
  std::vector<std::string> phrases;
  while (std::optional<std::string> phrase = file.Next()) phrases.push_back(*phrase);
  return phrases;
}

// The file is closed before it is read, and the phrases are returned by value, so they outlive the
// temporary folder.
std::vector<std::string> ReadPhrasesOf(const std::string& bytes) {
  testing::TempDir dir;
  std::ofstream(dir.Path() / "X.DAT", std::ios::binary) << bytes;
  return ReadPhrases(dir.Path() / "X.DAT");
}

TEST(PhraseFiles, NamesFollowTheCodeAndTheCategory) {
  // Entry 0 is empty so that lists count from 1 to 6. A name is the code, then S or W, then E, W
  // or F: list 2 of 'M' is MSW.DAT.
  EXPECT_EQ(PhraseFileNames('S'), (std::array<std::string, 7>{"", "SSE.DAT", "SSW.DAT", "SSF.DAT",
                                                              "SWE.DAT", "SWW.DAT", "SWF.DAT"}));
  EXPECT_EQ(PhraseFileNames('P')[6], "PWF.DAT");
  EXPECT_EQ(PhraseFileNames('M')[2], "MSW.DAT");
}

TEST(PhraseFiles, ReaderStopsAtTheAtItemAndShowsCommas) {
  // The "@" item ends the list whether quoted or not, and what follows it is not returned. An
  // unquoted comma splits a phrase in two, while "*" comes back as a comma.
  struct Case {
    std::string bytes;
    std::vector<std::string> phrases;
  } cases[] = {
      {"@\r\n", {}},
      {"Calm* cool and collected\r\n@\r\n", {"Calm, cool and collected"}},
      {"\"Quoted, with a comma\"\r\nplain\r\n@\r\nnever read\r\n",
       {"Quoted, with a comma", "plain"}},
      {"one,two\r\n\"@\"\r\n", {"one", "two"}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadPhrasesOf(c.bytes), c.phrases) << c.bytes;
}

TEST(PhraseFiles, AFileWithoutItsEndOrThatIsMissingIsAnError) {
  // An empty file is an error, though a lone "@" is a valid empty list. In the last case the open
  // quote takes the "@" into its own item, so no end is found.
  for (std::string bytes : {"", "One\r\nTwo\r\n", "One\r\n\"unclosed @\r\n"}) {
    EXPECT_THROW(ReadPhrasesOf(bytes), HostError) << bytes;
  }
  testing::TempDir dir;
  EXPECT_THROW(PhraseFile(dir.Path() / "NONE.DAT"), HostError);
}

// The display has rows 5 to 21 and columns 35 to 72 for a list; the files say a comma with
// "*", since a comma would split a phrase in two, and close every list with "@".
TEST(PhraseFiles, EveryPackageFileFitsTheDisplay) {
  for (char code : {'S', 'C', 'M', 'P'}) {
    const auto names = PhraseFileNames(code);
    for (int list = 1; list <= kPhraseLists; ++list) {
      SCOPED_TRACE(names[list]);
      fs::path path = testing::DataDir() / names[list];
      std::string bytes = ReadWholeFile(path);
      EXPECT_EQ(bytes.find(','), std::string::npos) << "a comma instead of \"*\"";
      EXPECT_EQ(bytes.find('"'), std::string::npos);
      // One phrase a line, the last line "@".
      std::vector<std::string> lines;
      // The lines are split by hand, apart from the reader, so that its phrases can be checked
      // against an independent count.
      for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
      }
      ASSERT_FALSE(lines.empty());
      EXPECT_EQ(lines.back(), "@");
      std::vector<std::string> phrases = ReadPhrases(path);
      // The closing "@" is a line but not a phrase. A stray separator inside a phrase would raise
      // the reader's count and break this equality.
      EXPECT_EQ(phrases.size() + 1, lines.size());
      EXPECT_GE(phrases.size(), 1u);
      // Rows 5 to 21 make 17 lines, and columns 35 to 72 make the 38 characters allowed below.
      EXPECT_LE(phrases.size(), 17u);
      for (const std::string& phrase : phrases) {
        EXPECT_LE(phrase.size(), 38u) << phrase;
        EXPECT_NE(phrase.find_first_not_of(' '), std::string::npos);
      }
    }
  }
}

TEST(PhraseFiles, FurtherInformationIsPlainText) {
  std::string doc = ReadWholeFile(testing::DataDir() / "ADDINFO.DOC");
  EXPECT_FALSE(doc.empty());
  // The unsigned type matters: as a signed char, a byte above 127 would be reported as a negative
  // number.
  for (unsigned char c : doc) {
    ASSERT_TRUE((c >= 32 && c <= 126) || c == '\r' || c == '\n') << static_cast<int>(c);
  }
}

}  // namespace
}  // namespace temprix
