#pragma once
#include <span>

#include "core/test/test_marks.h"
#include "core/test/test_record.h"

namespace temprix {

// The rules of a word group, whichever front end asks: the screens' keys and the plain
// dialogue's lines both come down to these actions.
enum class GroupAction { Continue, Enter, Skip, Last };

// Where an action on the word-group screen leads.
enum class GroupMove {
  Refused,      // against the rules: the group stays, and the taker is told
  Ignored,      // Enter on a group with no mark: nothing happens and nothing is said
  NextGroup,    // the next group is read
  RevisitNext,  // the revisit pass goes on to its next skipped group
  Finish,       // the last group was left: the test is finished
  Back,         // the group before is wanted: the word file is read up to it
};

// Continue and Enter go on only from a marked group, Skip only from an unmarked one (and
// records the skip), Last only from group 2 on.
GroupMove ApplyGroupAction(TestRecord& test, GroupAction action);

// Quick entry moves currentGroup by itself, without the word file, and records no skips.
enum class QuickMove { Refused, Stayed, Moved, Finish };
QuickMove ApplyQuickEntryAction(TestRecord& test, GroupAction action);
// A paper sheet not begun yet: its name and date are asked first, for the sheet may have
// been filled in on another day (the typed date replaces today's).
bool QuickEntryAsksSheetDetails(const TestRecord& test);
// After the name and date: the sheet starts at group 1.
void StartQuickEntrySheet(TestRecord& test);

// Sets a group's marks to exactly the given words (1 to 4; a word given twice counts
// once). More than two words, or a number that names no word, is refused and changes
// nothing.
MarkChange SetGroupMarks(TestRecord& test, float group, std::span<const int> words);

}  // namespace temprix
