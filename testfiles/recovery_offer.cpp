#include "testfiles/recovery_offer.h"

#include <string>

#include "shell/colors.h"
#include "shell/draw_box.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/program.h"
#include "shell/sound_cues.h"
#include "testfiles/recovery.h"

namespace temprix {

namespace {

// Room inside the box after "Name: ", so a long name stays inside it.
constexpr size_t kNameRoom = 40;

}  // namespace

Next OfferRecovery(Program& p) {
  std::optional<RecoveryOffer> offer = PendingRecovery(p);
  if (!offer) return {Screen::MainMenu};
  ClearWorkArea(p);
  PlayAttentionCue(p);
  DrawBox(p, 15, 8, 65, 16, 1);
  TextOnHighlight(p);
  WriteLineAt(p, 9, 19, "AN UNSAVED TEST WAS LEFT WHEN TEMPRIX ENDED");
  WriteLineAt(p, 11, 20, "Name: " + offer->takerName.substr(0, kNameRoom));
  WriteLineAt(p, 12, 20, offer->group);
  WriteLineAt(p, 13, 20, "Last Change: " + offer->changedAt);
  WriteLineAt(p, 15, 25, "Restore This Test? (Y)es - (N)o");
  p.shell.screenId = kRecoveryQuestionMap;
  TextOnBack(p);
  for (;;) {
    WaitForInput(p);
    if (p.shell.inputKey == "Y") {
      RestoreRecovery(p);
      // The panel shows the test taken up, as after loading it.
      UpdateStatusPanel(p, p.test);
      ShowPanelTitle(p);
      return {Screen::MainMenu};
    }
    if (p.shell.inputKey == "N") {
      DeclineRecovery(p);
      return {Screen::MainMenu};
    }
  }
}

}  // namespace temprix
