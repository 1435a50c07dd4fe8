/*
 * Leads into the test: asks for the taker's name and the test date, picks the screen that takes
 * the test, and shows the instructions. BeginTest relies on the steps of test_start for each
 * decision and adds the drawing between them. Both questions share AskInBox, which returns only
 * once it has a non-empty answer.
 */
#include "screens/answering/test_entry.h"

#include <string>

#include "core/files/word_file.h"
#include "core/test/test_marks.h"
#include "program/program.h"
#include "program/test_start.h"
#include "program/word_file_steps.h"
#include "screens/answering/answering_screens.h"
#include "screens/answering/word_group_screen.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/line_input.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

constexpr int kEntryRow = 11;

// One entry box: asked again with the attention cue until something is typed.
std::string AskInBox(Program& p, const char* heading, const char* hint, const char* prompt) {
  ClearWorkArea(p);
  DrawBox(p, 15, 7, 65, 13, 2);
  TextOnHighlight(p);
  TextScreen& s = p.host.Screen();
  bool redone = false;
  std::string answer;
  for (;;) {
    WriteLineAt(p, 8, 26, heading);
    WriteLineAt(p, 9, 26, hint);
    // A line typed before is wiped, so no letters of it show behind the new one.
    WriteAt(p, kEntryRow, 16, std::string(49, ' '));
    s.Locate(kEntryRow, 20);
    answer = CleanEntry(InputItem(p, prompt, kEntryRoom));
    // "Redo from start" asks again below the box, over the frame.
    redone = redone || s.CursorRow() != kEntryRow + 1;
    if (!answer.empty()) break;
    PlayAttentionCue(p);
  }
  TextOnBack(p);
  if (redone) DrawMainFrame(p, p.test);
  return answer;
}

// The group in memory brought to currentGroup, behind the busy indicator.
void ShowWordFileInStep(Program& p) {
  // Returning here keeps the busy indicator away when no reading is needed.
  if (!WordFileOutOfStep(p)) return;
  ShowBusyIndicator(p);
  BringWordFileInStep(p);
  ShowPanelTitle(p);
}

}  // namespace

void AskTakerName(Program& p) {
  p.test.takerName =
      AskInBox(p, "Please Enter Your Full Name:", "  [ Then Press ENTER Key ]", "Name: ");
}

void AskTestDate(Program& p) {
  p.test.testDate =
      AskInBox(p, "Please Enter Date Of The Test:", "      Example:  06-14-91", "Date: ");
}

Next BeginTest(Program& p) {
  // Must come first: the steps below would give a finished test today's date and mark it unsaved.
  if (TestFinished(p)) return {Screen::ShowResults, kResultsDraw};
  // The call sets the test's date whatever it answers, so it has to run even when no name is
  // asked.
  if (DateTestAndAskName(p)) AskTakerName(p);
  ClearWorkArea(p);
  if (EnterTest(p) == TestWay::QuickEntry) return {Screen::QuickEntry};
  ShowWordFileInStep(p);
  DrawGroupScreen(p);
  // The loop reads the next record only if keepCurrentGroup is 0; after a rewind above or on a
  // revisit it is 1, and the group in memory is shown.
  return {Screen::WordGroupLoop, kNextGroup};
}

Next ShowTestInstructions(Program& p) {
  ClearWorkArea(p);
  DrawBox(p, 3, 7, 76, 16, 1);
  TextOnHighlight(p);
  WriteLineAt(p, 9, 4, " INSTRUCTIONS:   In each of the 40 groups of words select the one that ");
  WriteLineAt(p, 10, 4, "                 most often applies to you. If there are two words that");
  WriteLineAt(p, 11, 4, "                 both clearly describe you, then mark them both, but ");
  WriteLineAt(p, 12, 4, "                 select no more than two. If you reach a group of words");
  WriteLineAt(p, 13, 4, "                 that does not seem to apply to you at all, then skip ");
  WriteLineAt(p, 14, 4, "                 that group.");
  DrawButton(p, kInstructionsContinueButton);
  for (;;) {
    const Key key = WaitForInput(p, kInstructionsMap);
    // Other keys are ignored, and the instructions stay up.
    if (key == "C" || key == "\r" || key == "\x1b") break;
  }
  ClearWorkArea(p);
  DrawGroupScreen(p);
  // Entering at this step reads nothing and leaves keepCurrentGroup alone, so the taker returns to
  // the same group.
  return {Screen::WordGroupLoop, kShowCurrentGroup};
}

}  // namespace temprix
