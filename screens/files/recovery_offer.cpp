#include "screens/files/recovery_offer.h"

#include <string>

#include "program/program.h"
#include "program/recovery.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/sound_cues.h"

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
  const std::string name = "Name: " + offer->takerName.substr(0, kNameRoom);
  const std::string changed = "Last Change: " + offer->changedAt;
  const DialogueLine about[] = {{11, 20, name}, {12, 20, offer->group}, {13, 20, changed}};
  DrawQuestion(p, kRecoveryQuestion, about);
  for (;;) {
    const Key k = WaitForInput(p, kRecoveryQuestion.map);
    if (k == "Y") {
      RestoreRecovery(p);
      // The panel shows the test taken up, as after loading it.
      UpdateStatusPanel(p, p.test);
      ShowPanelTitle(p);
      return {Screen::MainMenu};
    }
    if (k == "N") {
      DeclineRecovery(p);
      return {Screen::MainMenu};
    }
  }
}

}  // namespace temprix
