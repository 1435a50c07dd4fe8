// The package's data files belong together: the word file, the answer key and the score
// sheet's word list must name the same word for every group and temperament.
#include <gtest/gtest.h>

#include <set>

#include "core/files/item_reader.h"
#include "core/scoring/score_summary.h"
#include "core/test/definitions.h"
#include "platform/dos_files.h"
#include "tests/support/machine.h"

namespace temprix {
namespace {

struct Group {
  int number = 0;
  std::array<std::string, 5> entry;  // 1-based
};

std::vector<Group> ReadWordFile() {
  ItemReader in(ReadWholeFile(testing::DataDir() / "TEMPRIX.DAT"));
  std::vector<Group> groups;
  while (!in.AtEnd()) {
    Group g;
    g.number = static_cast<int>(ParseNumber(in.ReadText()).value_or(0));
    for (int w = 1; w <= 4; ++w) g.entry[w] = in.ReadText();
    EXPECT_EQ(in.ReadText().substr(0, 1), "@") << "group " << g.number;
    groups.push_back(g);
  }
  return groups;
}

std::string WordOf(const std::string& entry) {
  return entry.substr(0, entry.find('.'));
}

TEST(DataFiles, WordFileKeepsItsLimits) {
  std::vector<Group> groups = ReadWordFile();
  ASSERT_EQ(groups.size(), 40u);
  std::set<std::string> words;
  for (size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(groups[i].number, static_cast<int>(i + 1));
    for (int w = 1; w <= 4; ++w) {
      const std::string& e = groups[i].entry[w];
      EXPECT_NE(e.find('.'), std::string::npos) << e;
      EXPECT_LE(WordOf(e).size(), 20u) << e;
      EXPECT_LE(e.size(), 460u) << e;
      EXPECT_EQ(e.find('"'), std::string::npos) << e;
      words.insert(WordOf(e));
    }
  }
  EXPECT_EQ(words.size(), 160u) << "every word of the test is different";
}

// The definitions display breaks a long entry at fixed places and goes on at column 23 of
// the next row; laid out by the display's own rule, no break of the package's entries may
// cut a word in two, leave a row empty or start the next row with a blank.
TEST(DataFiles, DefinitionsBreakBetweenWords) {
  const std::string indent(20, ' ');
  for (const Group& group : ReadWordFile()) {
    WordGroup g;
    g.groupField[1] = std::to_string(group.number);
    for (int w = 1; w <= 4; ++w) g.groupField[w + 1] = group.entry[w];
    g.groupField[6] = "@";
    g.fieldCount = 5;
    std::vector<std::string> rows = DefinitionRows(g);
    for (size_t r = 1; r < rows.size(); ++r) {
      if (rows[r].compare(0, 20, indent) != 0) continue;  // a new entry starts here
      SCOPED_TRACE("group " + std::to_string(group.number) + ": " + rows[r - 1] + " / " + rows[r]);
      ASSERT_GT(rows[r].size(), 20u) << "a row with nothing but the indent";
      EXPECT_NE(rows[r][20], ' ') << "the row goes on with a blank";
      EXPECT_TRUE(rows[r - 1].back() == ' ' || rows[r][20] == ' ') << "a word cut in two";
    }
  }
}

TEST(DataFiles, ScoreSheetWordsAgreeWithTheKey) {
  std::vector<Group> groups = ReadWordFile();
  ASSERT_EQ(groups.size(), 40u);
  ItemReader ptl(ReadWholeFile(testing::DataDir() / "PTL.DAT"));
  for (int t = 1; t <= 4; ++t) {
    for (int g = 1; g <= 40; ++g) {
      std::string expected = WordOf(groups[g - 1].entry[AnswerKey(g, t)]);
      EXPECT_EQ(ptl.ReadText(), expected) << "group " << g << " temperament " << t;
    }
  }
  EXPECT_TRUE(ptl.AtEnd());
}

}  // namespace
}  // namespace temprix
