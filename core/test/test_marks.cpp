/*
 * Reads and changes the marks and the skip list of a test record. Group numbers arrive as floats
 * that may hold anything, so they pass through GroupIndex, and through WholeNumber beneath it,
 * before they index the marks.
 */
#include "core/test/test_marks.h"

#include <cmath>
#include <utility>

namespace temprix {

int WholeNumber(float value, int fallback) {
  if (!std::isfinite(value) || std::fabs(value) > 1e6f || value != std::floor(value)) {
    return fallback;
  }
  return static_cast<int>(value);
}

int GroupIndex(float group) {
  int g = WholeNumber(group, 0);
  return g >= 1 && g <= kGroups ? g : 0;
}

bool IsMarked(const TestRecord& test, float group, int word) {
  int g = GroupIndex(group);
  return g != 0 && word >= 1 && word <= kWordsPerGroup && test.Marked(g, word);
}

int MarkCount(const TestRecord& test, float group) {
  int count = 0;
  for (int w = 1; w <= kWordsPerGroup; ++w) count += IsMarked(test, group, w) ? 1 : 0;
  return count;
}

MarkChange ToggleMark(TestRecord& test, float group, int word) {
  int g = GroupIndex(group);
  if (g == 0 || word < 1 || word > kWordsPerGroup) return MarkChange::Refused;
  if (test.Marked(g, word)) {
    test.selected[g][word] = 0;
    return MarkChange::Unmarked;
  }
  if (MarkCount(test, group) >= 2) return MarkChange::Refused;
  test.selected[g][word] = 1;
  return MarkChange::Marked;
}

void RecordSkip(TestRecord& test) {
  // Written as a negation so that a NaN count is turned away too, since NaN compares false with
  // every number.
  if (!(test.skippedCount < kGroups)) return;
  test.skippedCount += 1;
  int entry = WholeNumber(test.skippedCount, 0);
  // From 0 the first skip lands in entry 1; a count of -3 rises to -2 and writes no entry.
  if (entry >= 1 && entry <= kGroups) test.skippedGroups[entry] = test.currentGroup;
}

void SortSkippedGroups(TestRecord& test, int count) {
  // Keeps list[k + 1] inside the 40 entries.
  if (count > kGroups) count = kGroups;
  if (count < 2) return;
  auto& list = test.skippedGroups;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int k = 1; k < count; ++k) {
      if (list[k] > list[k + 1]) {
        std::swap(list[k], list[k + 1]);
        swapped = true;
      }
    }
  }
}

}  // namespace temprix
