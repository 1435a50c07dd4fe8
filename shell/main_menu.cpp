/*
 * Shows the main menu and turns the user's key into the next screen to run. DrawMenu picks the
 * items that fit the state of the test and records which optional buttons are on show; MainMenu
 * then waits until a key names a screen. Keys are compared in upper case because WaitForInput
 * converts them, and a clicked button arrives as the same letter.
 */
#include "shell/main_menu.h"

#include <string>

#include "answering/word_file_steps.h"
#include "shell/colors.h"
#include "shell/draw_box.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/program.h"

namespace temprix {

namespace {

// 35 cells, as wide as the menu box from column 21 to 55, so its ends join the rule to the double
// side borders.
const std::string kMenuRule = "\xC7" + std::string(33, '\xC4') + "\xB6";

void DrawMenu(Program& p) {
  p.shell.screenId = kMainMenuMap;
  // Cleared on each drawing and set again below only together with the button itself.
  p.shell.scoreItemShown = 0;
  p.shell.newTestItemShown = 0;
  ClearWorkArea(p);
  DrawBox(p, 21, 5, 55, 17, 2);
  TextOnHighlight(p);
  const TestRecord& t = p.test;
  bool begun = t.currentGroup > 0;
  bool scored = t.testComplete == 1;
  WriteLineAt(p, 6, 28, begun && !scored ? "  (B)egin / Continue Test " : "  (B)egin Test");
  if (begun && scored) {
    p.shell.scoreItemShown = 1;
    DrawButton(p, kScoreButton);
  }
  if (begun) {
    p.shell.newTestItemShown = 1;
    DrawButton(p, kNewTestButton);
  }
  // DrawButton leaves the colours at text on back, so the highlight is set again for the remaining
  // items.
  TextOnHighlight(p);
  WriteLineAt(p, 8, 28, "  (S)ave File");
  WriteLineAt(p, 10, 28, "  (G)et File");
  WriteLineAt(p, 12, 28, "  (C)onfigure Program");
  WriteLineAt(p, 14, 28, "  (P)rint");
  WriteLineAt(p, 16, 28, "  (E)xit Program");
  for (int r = 7; r <= 15; r += 2) WriteLineAt(p, r, 21, kMenuRule);
  TextOnBack(p);
  DrawButton(p, kInstructionsButton);
  // On the first showing the user is pointed to the instructions: by a blinking label when
  // displayOption is "NO", otherwise by a blinking arrow beside the button.
  if (p.shell.menuShownBefore != 1) {
    BlinkOnHighlight(p);
    if (p.config.displayOption == "NO") {
      WriteLineAt(p, kInstructionsButton.labelRow, kInstructionsButton.labelCol,
                  kInstructionsButton.label);
    } else {
      WriteLineAt(p, 20, 47, " <\xC4\xC4 Start Here!");
    }
  }
  TextOnBack(p);
  p.shell.menuShownBefore = 1;
}

}  // namespace

Next MainMenu(Program& p) {
  // Printing and every other narrower scope end here.
  p.scope = ErrorScope::General;
  DrawMenu(p);
  for (;;) {
    WaitForInput(p);
    const std::string& k = p.shell.inputKey;
    if (k == "C") return {Screen::ConfigureMenu};
    if (k == "I") return {Screen::HelpScreen};
    if (k == "E") return {Screen::ExitProgram};
    if (k == "B") return {Screen::BeginTest};
    if (k == "S") return {Screen::SaveTestFile};
    if (k == "G") return {Screen::LoadTestFile};
    if (k == "P") return {Screen::StartPrinting};
    // Asks about skipped groups first, then scores.
    if (k == "R" && p.test.testComplete == 1) return {Screen::FinishTest};
    if (k == "N") return {Screen::NewTest};
  }
}

Next NewTest(Program& p) {
  // Saving first runs the save instead, and no new test is started.
  if (p.testUnsaved == 1) return {Screen::AskToSaveFirst, Entry::Start, Screen::NewTest};
  ResetTestRecordFields(p);
  p.fileBaseName.clear();
  p.test.takerName.clear();
  // DrawMenu clears just the work area, so the panel, which still shows the old name and group,
  // has to be redrawn here.
  DrawMainFrame(p, p.test);
  return {Screen::MainMenu};
}

}  // namespace temprix
