// The definitions layout: break positions, the hanging indent, commas stored as "*".
#include <gtest/gtest.h>

#include "core/test/definitions.h"

namespace temprix {
namespace {

WordGroup GroupOf(const std::string& first, const std::string& others = "Next. After.") {
  WordGroup g;
  g.groupField[1] = "1";
  g.groupField[2] = first;
  for (int f = 3; f <= 5; ++f) g.groupField[f] = others;
  return g;
}

std::string Entry(size_t length) {
  std::string e = "Word. ";
  for (char c = 'a'; e.size() < length; c = c == 'z' ? 'a' : c + 1) e += c;
  return e;
}

TEST(DefinitionRows, BreakPositionsAndTheHangingIndent) {
  const std::string indent(20, ' ');
  struct Case {
    size_t length;
    size_t rows;         // rows the first entry takes
    size_t lastRowText;  // characters of the entry on its last row
  } cases[] = {
      {40, 1, 40}, {75, 2, 0},  {76, 2, 1},   {130, 3, 0},
      {131, 3, 1}, {405, 8, 0}, {460, 8, 55}, {461, 9, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string entry = Entry(c.length);
    std::vector<std::string> rows = DefinitionRows(GroupOf(entry));
    ASSERT_EQ(rows.size(), c.rows + 3);
    // Characters 1 to 75 on the first row, then 55 a row behind 20 blanks.
    EXPECT_EQ(rows[0], entry.substr(0, 75));
    std::string joined = rows[0];
    for (size_t r = 1; r < c.rows; ++r) {
      EXPECT_EQ(rows[r].substr(0, 20), indent);
      EXPECT_LE(rows[r].size(), 75u);
      joined += rows[r].substr(20);
    }
    EXPECT_EQ(joined, entry);
    if (c.rows > 1) {
      EXPECT_EQ(rows[c.rows - 1].size(), 20 + c.lastRowText);
    }
    // The next entry starts on the row below.
    EXPECT_EQ(rows[c.rows], "Next. After.");
  }
}

TEST(DefinitionRows, AnAsteriskIsShownAsAComma) {
  std::vector<std::string> rows = DefinitionRows(GroupOf("Warm*. Kind* gentle* and *true*", "A.*"));
  EXPECT_EQ(rows[0], "Warm,. Kind, gentle, and ,true,");
  EXPECT_EQ(rows[1], "A.,");
}

TEST(DefinitionRows, EmptyEntriesStillTakeARow) {
  EXPECT_EQ(DefinitionRows(GroupOf("", "")), (std::vector<std::string>{"", "", "", ""}));
}

}  // namespace
}  // namespace temprix
