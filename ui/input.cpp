#include "ui/input.h"

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "ui/click_maps.h"
#include "ui/frame.h"
#include "ui/mouse.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

constexpr int kRightButton = 2, kBothButtons = 3;

// Follows a click, one wait's view of it. A click whose press came before the wait began
// (its buttons were held when the wait started) was given to an earlier screen: here only the
// right button held alone still counts, as Enter, and its release is no click. Otherwise a
// right press would give Enter to one screen and its release would pick whatever lies under
// the pointer on the next.
class ClickWatch {
 public:
  ClickWatch(ScreenContext ui, ClickMap map)
      : ui_(ui), map_(map), pressSeen_(!ui.host.Mouse().ButtonsHeld()) {}

  // After a poll: no button held means that any click from before is over.
  void Polled() {
    if (ui_.input.mouseButtons == 0) pressSeen_ = true;
  }

  // With a button held: polls until the click gives its key or ends (empty text). As the DOS
  // routine did, it polls once more to see which buttons they are.
  std::string Follow() {
    const MouseDriver& mouse = ui_.host.Mouse();
    while (ui_.input.mouseButtons > 0) {
      PollMouse(ui_);
      if (ui_.input.mouseButtons == kRightButton && mouse.ClickButtons() == kRightButton) {
        return "\r";
      }
      if (ui_.input.mouseButtons == kBothButtons && pressSeen_) {
        return "\x1b";
      }
      if (ui_.input.mouseButtons > 0) ui_.host.Idle();
    }
    bool mapped = pressSeen_ && (mouse.ClickButtons() & kRightButton) == 0;
    pressSeen_ = true;
    if (!mapped) return {};
    std::optional<ClickResult> hit =
        LookUpClick(ui_, map_, ui_.input.mouseRow, ui_.input.mouseColumn);
    if (!hit) return {};
    if (hit->cue) PlayClickCue(ui_);
    return hit->key;
  }

  // Whether the buttons held now, from a press this wait saw or the right one held alone,
  // are a button for a wait that takes any.
  bool Counts() const {
    return pressSeen_ || (ui_.input.mouseButtons == kRightButton &&
                          ui_.host.Mouse().ClickButtons() == kRightButton);
  }

 private:
  ScreenContext ui_;
  ClickMap map_;
  bool pressSeen_;
};

}  // namespace

Key WaitForInput(ScreenContext ui, ClickMap map) {
  ui.input.lastWaitMap = map;
  ConfineMouse(ui);
  if (ui.input.mousePresent) ShowMouseCursor(ui);
  ClickWatch click(ui, map);
  Key key;
  for (;;) {
    key.text = ui.host.Keys().Poll();
    ShowPanelTime(ui);
    PollMouse(ui);
    click.Polled();
    // A click's key takes the place of what the poll read; a click without one leaves it.
    if (ui.input.mouseButtons > 0) {
      if (std::string clicked = click.Follow(); !clicked.empty()) key.text = std::move(clicked);
    }
    if (!key.text.empty()) break;
    ui.host.Idle();
  }
  for (char& c : key.text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  const std::string& k = key.text;
  key.digit = (k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0]))) ? k[0] - '0' : 0;
  if (ui.input.mousePresent) HideMouseCursor(ui);
  return key;
}

Key WaitAnyKeyOrButton(ScreenContext ui) {
  // Any button counts, so no click map turns a click into a key.
  ClickWatch click(ui, kNoClickMap);
  for (;;) {
    Key key{ui.host.Keys().Poll()};
    PollMouse(ui);
    click.Polled();
    if (ui.input.mouseButtons > 0) {
      bool counts = click.Counts();
      while (ui.input.mouseButtons > 0) {
        ui.host.Idle();
        PollMouse(ui);
      }
      click.Polled();
      if (counts) return key;
    }
    if (!key.text.empty()) return key;
    ui.host.Idle();
  }
}

}  // namespace temprix
