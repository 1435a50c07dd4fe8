/*
 * Takes a test as a dialogue of typed lines: it prints a word group, reads an answer, turns it
 * into a group action and returns the next screen as a Next. The steps share their state through
 * s.p, above all test.currentGroup, its marks and keepCurrentGroup. In the word group loop the
 * entry value decides whether another group is read, the present one is shown, or the taker is
 * merely asked again. Quick entry keeps its own loop inside one function instead. Both ways end at
 * the finish step, which either hands over to the results or starts a pass through groups to
 * revisit.
 */
#include <cctype>
#include <string>
#include <vector>

#include "core/dialogue/questions.h"
#include "core/document/line_item.h"
#include "core/test/definitions.h"
#include "core/test/entry_text.h"
#include "core/test/group_rules.h"
#include "plain/plain_session.h"
#include "program/program.h"
#include "program/recovery.h"
#include "program/revisit_pass.h"
#include "program/test_start.h"
#include "program/word_file_steps.h"

namespace temprix {

namespace {

constexpr std::string_view kInstructionLines[] = {
    "INSTRUCTIONS: In each of the 40 groups of words select the one that most often applies "
    "to you. If there are two words that both clearly describe you, then mark them both, but "
    "select no more than two. If you reach a group of words that does not seem to apply to "
    "you at all, then skip that group.",
};

constexpr std::string_view kGroupHelpLines[] = {
    "1 to 4 ---- Select one or two words and go on, such as 1 or 1 3",
    "Enter ----- Go on with the words selected",
    "0 --------- Clear the selected words",
    "s --------- Skip: proceed to next word group, no word(s) selected",
    "l --------- Last: move back to previous word group",
    "d --------- Definitions of each word",
    "i --------- Instructions",
    "m --------- Return to the main menu",
};

constexpr std::string_view kQuickHelpLines[] = {
    "INSTRUCTIONS -- From the completed test sheet, transfer the selected words from each "
    "group of four. If the left most word is marked then type 1. If two words are selected "
    "then type both numbers, such as 1 3.",
    "Enter --- Go on with the numbers selected;  0 --- Clear the numbers",
    "s --- Skip: proceed to next group;  l --- Last: move back to previous group",
    "m --- Return to the main menu",
};

constexpr std::string_view kTooManyMarks = "At most two words can be marked.";

// An answer of word numbers: "1", "1 3", "2,4". Nothing for any other answer.
std::optional<std::vector<int>> WordNumbers(std::string_view answer) {
  std::vector<int> words;
  for (char c : answer) {
    if (c == ' ' || c == ',') continue;
    if (c < '0' || c > '9') return std::nullopt;
    // Each digit is a number of its own, so "13" gives 1 and 3 just as "1 3" does. The range is
    // not checked here: "7" passes as 7, and the callers leave its refusal to SetGroupMarks.
    words.push_back(c - '0');
  }
  // Separators alone, such as ",", count as no answer rather than as an empty set of marks.
  if (words.empty()) return std::nullopt;
  return words;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values other than EOF, which a plain char above 127 can be,
  // hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// One entry as the screens' entry boxes take it: one item, asked again while empty.
std::string AskEntry(PlainSession& s, std::string_view heading, std::string_view prompt) {
  s.io.Say(heading);
  for (;;) {
    std::string item;
    if (!ParseInputLine(s.io.Ask(prompt), item)) {
      s.io.Say("Redo from start");
      continue;
    }
    // Emptiness is tested after the cleaning, so an entry that CleanEntry reduces to nothing is
    // asked for again too.
    std::string answer = CleanEntry(item);
    if (!answer.empty()) return answer;
    s.Refuse("Something must be typed.");
  }
}

void AskName(PlainSession& s) {
  s.p.test.takerName = AskEntry(s, "Please Enter Your Full Name:", "Name");
}

void AskDate(PlainSession& s) {
  s.p.test.testDate = AskEntry(s, "Please Enter Date Of The Test:  Example: 06-14-91", "Date");
}

void SayGroup(PlainSession& s) {
  const Program& p = s.p;
  // GroupIndex gives the number to print, while the marks are looked up by currentGroup itself.
  // Printed group 20 is the last of the strengths, 21 the first of the weaknesses.
  const int g = GroupIndex(p.test.currentGroup);
  s.io.Say("");
  s.io.Say("Group " + std::to_string(g) + " of 40, " + (g > 20 ? "weaknesses." : "strengths."));
  for (int w = 1; w <= kWordsPerGroup; ++w) {
    s.io.Say(std::to_string(w) + " " + p.group.entryWord[w] +
             (IsMarked(p.test, p.test.currentGroup, w) ? ", marked" : ""));
  }
}

// The reason a move is refused, in words.
std::string_view RefusalOf(GroupAction action) {
  switch (action) {
    case GroupAction::Skip:
      return "A group with a marked word cannot be skipped: type 0 to clear it first.";
    case GroupAction::Last:
      return "This is the first group: there is none before it.";
    // Enter and Continue both come here, as they are refused for the same lack of a mark.
    default:
      return "Mark a word first, or type s to skip the group.";
  }
}

// Turns the outcome of a group action into the next screen; the action itself serves only to pick
// the wording of a refusal. Refused and Ignored both lead to kWaitGroupKey, which asks again
// without printing the group a second time.
Next Follow(PlainSession& s, GroupAction action, GroupMove move) {
  switch (move) {
    case GroupMove::Refused:
      s.Refuse(RefusalOf(action));
      return {Screen::WordGroupLoop, kWaitGroupKey};
    case GroupMove::Ignored:
      // Silent on the screens; a line here, so that the taker knows why nothing moved.
      s.io.Say(RefusalOf(action));
      return {Screen::WordGroupLoop, kWaitGroupKey};
    case GroupMove::NextGroup:
      return {Screen::WordGroupLoop, kNextGroup};
    case GroupMove::RevisitNext:
      return {Screen::RevisitNext};
    case GroupMove::Finish:
      return {Screen::FinishTest};
    case GroupMove::Back:
      // Going back needs the earlier group's words read again; if that fails, the test goes to its
      // finish step.
      if (!ReadPreviousGroup(s.p)) return {Screen::FinishTest};
      return {Screen::WordGroupLoop, kShowCurrentGroup};
  }
  return {Screen::WordGroupLoop, kWaitGroupKey};
}

Next HandOverToResults(PlainSession& s) {
  EndTestTaking(s.p);
  return {Screen::ShowResults, kResultsCompute};
}

// Group 0 means that no entry is left to visit. PlainFinishTest and this function call each other,
// so the end of a pass asks RevisitOffered afresh before the results follow.
Next VisitNextEntry(PlainSession& s) {
  const int group = TakeNextRevisitGroup(s.p);
  if (group == 0) return PlainFinishTest(s);
  return ReadUpToGroup(s.p, group) ? Next{Screen::BeginTest} : PlainFinishTest(s);
}

}  // namespace

Next PlainBeginTest(PlainSession& s) {
  Program& p = s.p;
  // The results of a finished test are only drawn; HandOverToResults is the way that has them
  // computed.
  if (TestFinished(p)) return {Screen::ShowResults, kResultsDraw};
  if (DateTestAndAskName(p)) AskName(s);
  if (EnterTest(p) == TestWay::QuickEntry) return {Screen::QuickEntry};
  // This comes before the loop is entered, because kNextGroup may read a group at once. Quick
  // entry has left by now: it shows group numbers and no words.
  if (WordFileOutOfStep(p)) BringWordFileInStep(p);
  return {Screen::WordGroupLoop, kNextGroup};
}

Next PlainInstructions(PlainSession& s) {
  s.SayLines(kInstructionLines);
  return {Screen::WordGroupLoop, kShowCurrentGroup};
}

Next PlainGroupHelp(PlainSession& s) {
  s.SayLines(kGroupHelpLines);
  return {Screen::WordGroupLoop, kShowCurrentGroup};
}

Next PlainDefinitions(PlainSession& s) {
  for (const std::string& row : DefinitionRows(s.p.group)) s.io.Say(row);
  return {Screen::WordGroupLoop, kShowCurrentGroup};
}

Next PlainWordGroup(PlainSession& s, Entry entry) {
  Program& p = s.p;
  if (entry == kNextGroup) {
    // A nonzero keepCurrentGroup holds the group for one entry only: it is cleared here, so the
    // next kNextGroup reads on.
    if (p.test.keepCurrentGroup == 0) {
      ReadNextGroup(p);
    } else {
      p.test.keepCurrentGroup = 0;
    }
    entry = kShowCurrentGroup;
  }
  if (entry == kShowCurrentGroup) SayGroup(s);
  KeepRecoveryPoint(p, GroupView::OnScreen);
  const std::string answer = Lower(s.io.Ask("Your words, or h for help"));
  if (answer.empty())
    return Follow(s, GroupAction::Enter, ApplyGroupAction(p.test, GroupAction::Enter));
  // Tested ahead of WordNumbers, which would accept "0" as a word number.
  if (answer == "0") {
    SetGroupMarks(p.test, p.test.currentGroup, {});
    return {Screen::WordGroupLoop, kShowCurrentGroup};
  }
  if (std::optional<std::vector<int>> words = WordNumbers(answer)) {
    // Typed numbers both mark and move on: "1 3" marks words 1 and 3, then acts as Continue
    // without a further Enter.
    if (SetGroupMarks(p.test, p.test.currentGroup, *words) == MarkChange::Refused) {
      // A third mark sounds the cue the screens sound; a digit that names no word is one
      // they ignore without a cue.
      if (words->size() > 2) {
        s.Refuse(kTooManyMarks);
      } else {
        s.io.Say("The words are numbered 1 to 4.");
      }
      return {Screen::WordGroupLoop, kWaitGroupKey};
    }
    return Follow(s, GroupAction::Continue, ApplyGroupAction(p.test, GroupAction::Continue));
  }
  if (answer == "c")
    return Follow(s, GroupAction::Continue, ApplyGroupAction(p.test, GroupAction::Continue));
  if (answer == "s")
    return Follow(s, GroupAction::Skip, ApplyGroupAction(p.test, GroupAction::Skip));
  if (answer == "l")
    return Follow(s, GroupAction::Last, ApplyGroupAction(p.test, GroupAction::Last));
  if (answer == "d") return {Screen::Definitions};
  if (answer == "h") return {Screen::GroupHelp};
  if (answer == "i") return {Screen::TestInstructions};
  if (answer == "m") {
    // The same group is shown when the test is continued from the menu.
    p.test.keepCurrentGroup = 1;
    return {Screen::MainMenu};
  }
  s.io.Say("Type word numbers such as 1 or 1 3, or Enter, 0, s, l, d, h, i or m.");
  return {Screen::WordGroupLoop, kWaitGroupKey};
}

Next PlainQuickEntry(PlainSession& s) {
  Program& p = s.p;
  TestRecord& t = p.test;
  if (QuickEntryAsksSheetDetails(t)) {
    AskName(s);
    AskDate(s);
    StartQuickEntrySheet(t);
  }
  for (bool show = true;;) {
    // Checked before anything is printed, so that no marks are looked up for a group past the
    // last.
    if (t.currentGroup > kGroups) return {Screen::FinishTest};
    if (show) {
      // Each number brings its own leading space: marks 1 and 3 give "Selected: 1 3".
      std::string marked;
      for (int w = 1; w <= kWordsPerGroup; ++w) {
        if (IsMarked(t, t.currentGroup, w)) marked += " " + std::to_string(w);
      }
      s.io.Say("");
      s.io.Say("Quick entry, group " + std::to_string(GroupIndex(t.currentGroup)) +
               " of 40. Selected:" + (marked.empty() ? " none" : marked));
    }
    // Showing the group again is the rule; a branch that only needs the question repeated sets
    // this back to false before the next pass.
    show = true;
    KeepRecoveryPoint(p);
    const std::string answer = Lower(s.io.Ask("Your numbers, or h for help"));
    std::optional<GroupAction> action;
    if (answer.empty()) action = GroupAction::Enter;
    if (answer == "c") action = GroupAction::Continue;
    if (answer == "s") action = GroupAction::Skip;
    if (answer == "l") action = GroupAction::Last;
    if (answer == "m") return {Screen::MainMenu};
    if (answer == "h" || answer == "i") {
      s.SayLines(kQuickHelpLines);
      continue;
    }
    if (answer == "0") {
      SetGroupMarks(t, t.currentGroup, {});
      continue;
    }
    if (std::optional<std::vector<int>> words = WordNumbers(answer); words && answer != "0") {
      if (SetGroupMarks(t, t.currentGroup, *words) == MarkChange::Refused) {
        if (words->size() > 2) {
          s.Refuse(kTooManyMarks);
        } else {
          s.io.Say("The numbers are 1 to 4.");
        }
        show = false;
        continue;
      }
      // Numbers take the same path as "c" once the marks are set.
      action = GroupAction::Continue;
    }
    if (!action) {
      s.io.Say("Type numbers such as 1 or 1 3, or Enter, 0, s, l, h or m.");
      show = false;
      continue;
    }
    // An outcome not handled below falls through to the loop's top, where the group now current is
    // printed.
    QuickMove move = ApplyQuickEntryAction(t, *action);
    if (move == QuickMove::Finish) return {Screen::FinishTest};
    if (move == QuickMove::Refused) {
      s.Refuse(*action == GroupAction::Last ? "This is the first group: there is none before it."
                                            : RefusalOf(*action));
      show = *action == GroupAction::Last;
    } else if (move == QuickMove::Stayed) {
      s.io.Say(RefusalOf(*action));
      show = false;
    }
  }
}

// Goes to the results when no revisit is offered or the question is declined. Otherwise the first
// entry is visited straight away, and the later ones arrive through PlainRevisitNext.
Next PlainFinishTest(PlainSession& s) {
  if (!RevisitOffered(s.p)) return HandOverToResults(s);
  PrepareRevisitQuestion(s.p);
  s.io.Say("");
  if (!s.AskQuestion(kRevisitLines)) return HandOverToResults(s);
  StartRevisitPass(s.p);
  return VisitNextEntry(s);
}

Next PlainRevisitNext(PlainSession& s) {
  // The pass is stepped before the next group is taken; the first visit, begun in PlainFinishTest,
  // has no such step.
  StepRevisitPass(s.p);
  return VisitNextEntry(s);
}

}  // namespace temprix
