#pragma once
#include <array>
#include <string>

namespace temprix {

inline constexpr int kGroups = 40;
inline constexpr int kWordsPerGroup = 4;

// The one test in memory. Numbers are single-precision values holding whole numbers when
// the program sets them; a loaded file may bring any value.
struct TestRecord {
  std::string takerName;
  std::string testDate;
  float currentGroup = 0;
  float skippedCount = 0;
  float testComplete = 0;
  // selected[g][w], g and w 1-based; index 0 is unused.
  std::array<std::array<float, kWordsPerGroup + 1>, kGroups + 1> selected{};
  std::array<float, kGroups + 1> skippedGroups{};
  float keepCurrentGroup = 0;
  float revisitActive = 0;

  bool Marked(int g, int w) const { return selected[g][w] == 1; }
};

// The word group last read from TEMPRIX.DAT.
struct WordGroup {
  std::array<std::string, 11> groupField{};                 // 1-based, 1 to 10
  std::array<std::string, kWordsPerGroup + 1> entryWord{};  // 1-based
  int fieldCount = 0;                                       // fields before the terminator
};

}  // namespace temprix
