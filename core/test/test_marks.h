#pragma once
#include "core/test/test_record.h"

namespace temprix {

// A record value as a whole number; `fallback` when it is not one (a loaded file may bring
// fractions, huge numbers or worse, and none of them may index an array).
int WholeNumber(float value, int fallback = -1);
// 1 to 40 for a value naming a group, else 0.
int GroupIndex(float group);

bool IsMarked(const TestRecord& test, float group, int word);
// How many of the group's four words are marked; 0 for a value that names no group.
int MarkCount(const TestRecord& test, float group);

enum class MarkChange { Marked, Unmarked, Refused };
// A digit key on a group: a marked word is unmarked, an unmarked one is marked while the
// group has fewer than two marks; a third mark is refused.
MarkChange ToggleMark(TestRecord& test, float group, int word);

// Counts a skip of currentGroup and records it in the list while the count is positive.
// The list has 40 entries: a skip beyond them is neither counted nor recorded.
void RecordSkip(TestRecord& test);

// Sorts entries 1 to count of skippedGroups into ascending order in place, by passes of
// neighbour swaps; equal numbers stay next to each other.
void SortSkippedGroups(TestRecord& test, int count);

}  // namespace temprix
