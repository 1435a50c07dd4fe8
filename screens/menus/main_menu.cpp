/*
 * Draws the main menu to suit the state of the test, passes each key to MainMenuChoice and starts
 * new tests. The score and new-test buttons appear only when they apply, and flags in p.shell
 * record which ones were drawn.
 */
#include "screens/menus/main_menu.h"

#include <iterator>
#include <optional>
#include <span>
#include <string>

#include "program/menu_choices.h"
#include "program/program.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace temprix {

namespace {

const std::string kMenuRule = "\xC7" + std::string(33, '\xC4') + "\xB6";

void DrawMenu(Program& p) {
  // Both flags are cleared before each drawing and set beside their button, so they match the menu
  // now on screen.
  p.shell.scoreItemShown = false;
  p.shell.newTestItemShown = false;
  ClearWorkArea(p);
  const ButtonBox& box = kMainMenuBox;
  DrawBox(p, box.left, box.top, box.right, box.bottom, box.style);
  TextOnHighlight(p);
  const TestRecord& t = p.test;
  bool begun = TestBegun(p);
  bool scored = t.testComplete == 1;
  const MenuItem& first = kMainMenuItems[0];
  WriteLineAt(p, first.row, first.col,
              begun && !scored ? "  (B)egin / Continue Test " : first.text);
  if (ScoreOffered(p)) {
    p.shell.scoreItemShown = true;
    DrawButton(p, kScoreButton);
  }
  if (begun) {
    p.shell.newTestItemShown = true;
    DrawButton(p, kNewTestButton);
  }
  TextOnHighlight(p);
  // The first item is left out, as its text was chosen and written above.
  for (const MenuItem& item : std::span(kMainMenuItems).subspan(1)) {
    WriteLineAt(p, item.row, item.col, item.text);
  }
  // A rule under each item but the last.
  for (const MenuItem& item : std::span(kMainMenuItems).first(std::size(kMainMenuItems) - 1)) {
    WriteLineAt(p, item.row + 1, box.left, kMenuRule);
  }
  TextOnBack(p);
  DrawButton(p, kInstructionsButton);
  // Only the first menu of a run blinks: the instructions button's label when displayOption is
  // "NO", otherwise a pointer beside it.
  if (!p.shell.menuShownBefore) {
    BlinkOnHighlight(p);
    if (p.config.displayOption == "NO") {
      WriteLineAt(p, kInstructionsButton.labelRow, kInstructionsButton.labelCol,
                  kInstructionsButton.label);
    } else {
      WriteLineAt(p, 20, 47, " <\xC4\xC4 Start Here!");
    }
  }
  TextOnBack(p);
  p.shell.menuShownBefore = true;
}

}  // namespace

Next MainMenu(Program& p) {
  // Printing and every other narrower scope end here.
  p.scope = ErrorScope::General;
  DrawMenu(p);
  for (;;) {
    const Key k = WaitForInput(p, kMainMenuMap);
    // A key without a choice gives no value, and the wait goes on without a redraw.
    if (std::optional<Next> next = MainMenuChoice(p, k.text)) return *next;
  }
}

Next NewTest(Program& p) {
  // Saving first runs the save instead, and no new test is started.
  if (p.testUnsaved == 1) return {Screen::AskToSaveFirst, Entry::Start, Screen::NewTest};
  StartNewTest(p);
  DrawMainFrame(p, p.test);
  return {Screen::MainMenu};
}

}  // namespace temprix
