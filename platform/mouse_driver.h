#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <utility>

namespace temprix {

// One report from the terminal: buttons held (bit 0 left, 1 right, 2 middle) and the
// position in the 640x200 virtual screen (eight units a cell). wheel is -1 up, +1 down.
struct MouseEvent {
  int buttons = 0;
  int x = 0;
  int y = 0;
  int wheel = 0;
  // The terminal is back from a child program: whatever was held then is up now, without a
  // release here (and the position is not known anew).
  bool handedBack = false;
};

// The interrupt-33h mouse driver, fed by the terminal's mouse reports.
//
// Reports are queued, and a poll (function 3) takes them up to the next change of the
// buttons. Each state of the buttons stays for at least kPollsPerState polls, as a hand held a
// button down for many polls of the hardware: a press and its release that arrive together
// are still seen as a press by a routine that polls once to see the press and once more to
// see which button it is. Functions 5 and 11 take every pending report first, since they
// count what happened since the last call.
class MouseDriver {
 public:
  void SetInstalled(bool installed) { installed_ = installed; }
  bool Installed() const { return installed_; }
  // Without a driver nothing takes reports, so none are kept.
  void Queue(const MouseEvent& event) {
    if (installed_) pending_.push_back(event);
  }
  // Reports not yet taken by a poll: a polling loop has more to do before it waits.
  bool HasPending() const { return !pending_.empty(); }
  // Whether a poll (function 3) came since the last call: a wait that polls nothing reads
  // only the keyboard.
  bool TakePolled() { return std::exchange(polled_, false); }
  // Takes every pending report into the state, as the hardware would meanwhile, for a wait
  // that reads only the keyboard: presses are counted, nothing is kept back for polls.
  void Settle() { ApplyAll(); }

  static constexpr int kPollsPerState = 2;

  // CallMouseDriver: AX selects the function; the four registers go in and come back.
  void Call(std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx, std::uint16_t& dx);

  // Buttons down in the state the polls see.
  bool ButtonsHeld() const { return buttons_ != 0; }
  // Every button held at some time during the click under way, or during the last one once
  // all are up: a click that had the right button in it is no click on a map, even when the
  // right one came up first.
  int ClickButtons() const { return clickButtons_; }
  // Where the text-mode cursor is drawn, for the renderer.
  bool CursorVisible() const { return installed_ && cursorCounter_ == 0; }
  int CursorColumn() const { return x_ / 8 + 1; }
  int CursorRow() const { return y_ / 8 + 1; }
  // Wheel steps since the last call (negative up): not a DOS function, the old mouse had none.
  int TakeWheel();

 private:
  void ApplyForPoll();
  void ApplyAll();
  void Apply(const MouseEvent& event);
  void Clamp();

  bool installed_ = false;
  std::deque<MouseEvent> pending_;
  int buttons_ = 0;
  int clickButtons_ = 0;
  int x_ = 320, y_ = 96;
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
  int cursorCounter_ = -1;
  std::array<int, 3> pressCount_{};
  std::array<int, 3> pressX_{}, pressY_{};
  std::array<int, 3> releaseCount_{};
  int mickeyX_ = 0, mickeyY_ = 0;
  int wheel_ = 0;
  int polls_ = kPollsPerState;  // polls that have seen the present button state
  bool polled_ = false;
};

}  // namespace temprix
