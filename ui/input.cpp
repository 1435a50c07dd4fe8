#include "ui/input.h"

#include <cctype>

#include "ui/click_maps.h"
#include "ui/frame.h"
#include "ui/mouse.h"
#include "ui/sound_cues.h"

namespace temprix {

void WaitForInput(ScreenContext ui) {
  ConfineMouse(ui);
  if (ui.input.mousePresent != 0) ShowMouseCursor(ui);
  for (;;) {
    ui.input.inputKey = ui.host.Keys().Poll();
    ShowPanelTime(ui);
    PollMouse(ui);
    if (ui.input.mouseButtons > 0) MapMouseClick(ui);
    if (!ui.input.inputKey.empty()) break;
    ui.host.Idle();
  }
  for (char& c : ui.input.inputKey) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string& k = ui.input.inputKey;
  ui.input.inputKeyValue =
      (k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0]))) ? k[0] - '0' : 0;
  if (ui.input.mousePresent != 0) HideMouseCursor(ui);
}

void MapMouseClick(ScreenContext ui) {
  while (ui.input.mouseButtons > 0) {
    PollMouse(ui);
    if (ui.input.mouseButtons == 2) {
      ui.input.inputKey = "\r";
      return;
    }
    if (ui.input.mouseButtons == 3) {
      ui.input.inputKey = "\x1b";
      return;
    }
    if (ui.input.mouseButtons > 0) ui.host.Idle();
  }
  if (auto hit = LookUpClick(ui, ui.input.screenId, ui.input.mouseRow, ui.input.mouseColumn)) {
    ui.input.inputKey = hit->key;
    if (hit->cue) PlayClickCue(ui);
  }
}

void WaitAnyKeyOrButton(ScreenContext ui) {
  for (;;) {
    ui.input.inputKey = ui.host.Keys().Poll();
    PollMouse(ui);
    if (ui.input.mouseButtons > 0) {
      while (ui.input.mouseButtons > 0) {
        ui.host.Idle();
        PollMouse(ui);
      }
      return;
    }
    if (!ui.input.inputKey.empty()) return;
    ui.host.Idle();
  }
}

}  // namespace temprix
