#include "screens/files/save_dialogue.h"

#include <string>

#include "program/program.h"
#include "program/test_file_steps.h"
#include "screens/files/name_prompt.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

// Drawn over the name box; true for Y, false for N. Other keys wait again.
bool ConfirmOverwrite(Program& p) {
  PlayAttentionCue(p);
  DrawQuestion(p, kOverwriteQuestion);
  for (;;) {
    const Key k = WaitForInput(p, kOverwriteQuestion.map);
    if (k == "Y") return true;
    if (k == "N") return false;
  }
}

}  // namespace

void AskToSaveFirst(Program& p) {
  for (;;) {
    ClearWorkArea(p);
    PlayAttentionCue(p);
    DrawQuestion(p, kSaveFirstQuestion);
    const Key k = WaitForInput(p, kSaveFirstQuestion.map);
    if (k == "Y") return;
    if (k == "N") {
      p.testUnsaved = 0;
      return;
    }
  }
}

Next AskToSaveFirstThen(Program& p, Screen afterNo) {
  AskToSaveFirst(p);
  if (p.testUnsaved == 1) return {Screen::SaveTestFile};
  return {afterNo};
}

Next SaveTestFile(Program& p) {
  ClearWorkArea(p);
  p.host.Screen().Locate(16, 32);
  SaveNameCheck check(p);
  if (!check.Available()) {
    WriteLineAt(p, 21, 18, "   File Name Checking Is NOT Available !");
    WriteLineAt(p, 22, 18, "File With The Same Name WILL Be Overwritten!");
  }

  // The notice of a missing check stands where the list would be.
  std::string fileNameEntry = AskFileName(
      p, "FILE SAVING ROUTINE", 31, check.Available() ? SavedTests::Listed : SavedTests::NotListed);
  if (fileNameEntry == "EXIT") return {Screen::MainMenu};
  TakeSaveName(p, fileNameEntry);

  // Without a listing the save overwrites, as the notice says.
  bool seen = !check.Available();
  if (check.Exists(p.fileBaseName)) {
    if (!ConfirmOverwrite(p)) {
      check.Remove();
      return {Screen::MainMenu};
    }
    seen = true;
  }

  ShowBusyIndicator(p);
  bool saved = WriteTestAfterCheck(p, seen, [&p] {
    if (!ConfirmOverwrite(p)) return false;
    ShowBusyIndicator(p);
    return true;
  });
  check.Remove();
  if (saved) ShowPanelTitle(p);
  return {Screen::MainMenu};
}

}  // namespace temprix
