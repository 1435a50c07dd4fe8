/*
 * Judges what a taker's action on a word group leads to, from the group's mark count.
 * ApplyGroupAction leaves currentGroup alone and tells the caller where to go, while
 * ApplyQuickEntryAction moves it itself. SetGroupMarks replaces the marks of a whole group at
 * once, after checking the full list.
 */
#include "core/test/group_rules.h"

#include <algorithm>
#include <array>

namespace temprix {

namespace {

// Going on from a group: the end of the test after the last one, else the next group, which
// the revisit pass picks while it is under way.
GroupMove MoveOnOrFinish(const TestRecord& test) {
  // Tested before the revisit pass, so leaving group 40 ends the test even while a pass is under
  // way.
  if (test.currentGroup >= kGroups) return GroupMove::Finish;
  return test.revisitActive == 1 ? GroupMove::RevisitNext : GroupMove::NextGroup;
}

}  // namespace

GroupMove ApplyGroupAction(TestRecord& test, GroupAction action) {
  const int markCount = MarkCount(test, test.currentGroup);
  switch (action) {
    case GroupAction::Continue:
      return markCount > 0 ? MoveOnOrFinish(test) : GroupMove::Refused;
    case GroupAction::Enter:
      return markCount > 0 ? MoveOnOrFinish(test) : GroupMove::Ignored;
    case GroupAction::Skip:
      if (markCount > 0) return GroupMove::Refused;
      RecordSkip(test);
      return MoveOnOrFinish(test);
    case GroupAction::Last:
      return test.currentGroup <= 1 ? GroupMove::Refused : GroupMove::Back;
  }
  return GroupMove::Ignored;
}

QuickMove ApplyQuickEntryAction(TestRecord& test, GroupAction action) {
  const int markCount = MarkCount(test, test.currentGroup);
  QuickMove move = QuickMove::Stayed;
  switch (action) {
    case GroupAction::Continue:
    case GroupAction::Enter:
      if (markCount > 0) {
        test.currentGroup += 1;
        move = QuickMove::Moved;
      } else if (action == GroupAction::Continue) {
        move = QuickMove::Refused;
      }
      break;
    case GroupAction::Skip:
      if (markCount > 0) return QuickMove::Refused;
      test.currentGroup += 1;
      move = QuickMove::Moved;
      break;
    case GroupAction::Last:
      test.currentGroup -= 1;
      move = QuickMove::Moved;
      // Going back from group 1 gives 0, which is put back to 1 and refused.
      if (test.currentGroup < 1) {
        test.currentGroup = 1;
        move = QuickMove::Refused;
      }
      break;
  }
  // Leaving group 40 sets currentGroup to 41, which is reported here as the finish.
  if (test.currentGroup > kGroups) return QuickMove::Finish;
  return move;
}

bool QuickEntryAsksSheetDetails(const TestRecord& test) {
  return test.currentGroup < 1;
}

void StartQuickEntrySheet(TestRecord& test) {
  if (test.currentGroup == 0) test.currentGroup = 1;
}

MarkChange SetGroupMarks(TestRecord& test, float group, std::span<const int> words) {
  const int g = GroupIndex(group);
  std::array<bool, kWordsPerGroup + 1> wanted{};
  for (int w : words) {
    if (g == 0 || w < 1 || w > kWordsPerGroup) return MarkChange::Refused;
    wanted[w] = true;
  }
  // Counts the flags, not the list: {2, 2, 3} passes as two words, while {1, 2, 3} is refused
  // before a mark is written.
  if (std::count(wanted.begin(), wanted.end(), true) > 2) return MarkChange::Refused;
  for (int w = 1; w <= kWordsPerGroup; ++w) test.selected[g][w] = wanted[w] ? 1.0f : 0.0f;
  return MarkChange::Marked;
}

}  // namespace temprix
