#pragma once
#include <array>
#include <cstdint>
#include <deque>

namespace temprix {

// One report from the terminal: buttons held (bit 0 left, 1 right, 2 middle) and the
// position in the 640x200 virtual screen (eight units a cell). wheel is -1 up, +1 down.
struct MouseEvent {
  int buttons = 0;
  int x = 0;
  int y = 0;
  int wheel = 0;
};

// The interrupt-33h mouse driver, fed by the terminal's mouse reports.
//
// Reports are queued and taken one per poll (function 3), so a press and its release that
// arrive together are both seen by a program that polls; functions 5 and 11 take every
// pending report first, since they count what happened since the last call.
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

  // CallMouseDriver: AX selects the function; the four registers go in and come back.
  void Call(std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx, std::uint16_t& dx);

  // Where the text-mode cursor is drawn, for the renderer.
  bool CursorVisible() const { return installed_ && cursorCounter_ == 0; }
  int CursorColumn() const { return x_ / 8 + 1; }
  int CursorRow() const { return y_ / 8 + 1; }
  // Wheel steps since the last call (negative up): not a DOS function, the old mouse had none.
  int TakeWheel();

 private:
  void ApplyOne();
  void ApplyAll();
  void Apply(const MouseEvent& event);
  void Clamp();

  bool installed_ = false;
  std::deque<MouseEvent> pending_;
  int buttons_ = 0;
  int x_ = 320, y_ = 96;
  int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
  int cursorCounter_ = -1;
  std::array<int, 3> pressCount_{};
  std::array<int, 3> pressX_{}, pressY_{};
  std::array<int, 3> releaseCount_{};
  int mickeyX_ = 0, mickeyY_ = 0;
  int wheel_ = 0;
};

}  // namespace temprix
