/*
 * Waits for keys and mouse buttons by polling both in a loop, with an idle call between passes.
 * WaitForInput also turns clicks into keys, so its callers need to look only at inputKey.
 */
#include "shell/input.h"

#include <cctype>

#include "shell/click_maps.h"
#include "shell/frame.h"
#include "shell/mouse.h"
#include "shell/program.h"
#include "shell/sound_cues.h"

namespace temprix {

void WaitForInput(Program& p) {
  ConfineMouse(p);
  if (p.shell.mousePresent != 0) ShowMouseCursor(p);
  for (;;) {
    p.shell.inputKey = p.host.Keys().Poll();
    ShowPanelTime(p);
    PollMouse(p);
    if (p.shell.mouseButtons > 0) MapMouseClick(p);
    if (!p.shell.inputKey.empty()) break;
    p.host.Idle();
  }
  for (char& c : p.shell.inputKey) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string& k = p.shell.inputKey;
  // A typed "0" and a key that is no digit both give 0; inputKey tells them apart.
  p.shell.inputKeyValue =
      (k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0]))) ? k[0] - '0' : 0;
  if (p.shell.mousePresent != 0) HideMouseCursor(p);
}

void MapMouseClick(Program& p) {
  // Follows the button until it is released, so the last position polled decides the click. The
  // right button or both together return at once, as Enter or Esc.
  while (p.shell.mouseButtons > 0) {
    PollMouse(p);
    if (p.shell.mouseButtons == 2) {
      p.shell.inputKey = "\r";
      return;
    }
    if (p.shell.mouseButtons == 3) {
      p.shell.inputKey = "\x1b";
      return;
    }
    if (p.shell.mouseButtons > 0) p.host.Idle();
  }
  // Without a hit, inputKey stays as it was, and if it is empty the wait goes on.
  if (auto hit = LookUpClick(p, p.shell.screenId, p.shell.mouseRow, p.shell.mouseColumn)) {
    p.shell.inputKey = hit->key;
    if (hit->cue) PlayClickCue(p);
  }
}

void WaitAnyKeyOrButton(Program& p) {
  for (;;) {
    p.shell.inputKey = p.host.Keys().Poll();
    PollMouse(p);
    if (p.shell.mouseButtons > 0) {
      // Waits for the release, so that the same press does not count again in the next wait.
      while (p.shell.mouseButtons > 0) {
        p.host.Idle();
        PollMouse(p);
      }
      return;
    }
    if (!p.shell.inputKey.empty()) return;
    p.host.Idle();
  }
}

}  // namespace temprix
