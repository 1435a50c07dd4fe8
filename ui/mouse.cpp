/*
 * Speaks to the mouse driver in the DOS register convention: ax carries the function number in,
 * and results come back in the same four registers. PollMouse stores what it reads in the shared
 * input state.
 */
#include "ui/mouse.h"

namespace temprix {

void CallMouseDriver(ScreenContext ui, std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx,
                     std::uint16_t& dx) {
  ui.host.Mouse().Call(ax, bx, cx, dx);
}

namespace {
void Call(ScreenContext ui, std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
          std::uint16_t dx = 0) {
  CallMouseDriver(ui, ax, bx, cx, dx);
}
}  // namespace

void DetectMouse(ScreenContext ui) {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  CallMouseDriver(ui, ax, bx, cx, dx);
  ui.input.mousePresent = ax == 0xFFFF;
}

void ShowMouseCursor(ScreenContext ui) {
  Call(ui, 1);
}
void HideMouseCursor(ScreenContext ui) {
  Call(ui, 2);
}

void ConfineMouse(ScreenContext ui) {
  // Limits are in pixels, eight to a cell: 8 to 616 is columns 2 to 78, and 32 to 168 is rows 5 to
  // 22.
  Call(ui, 7, 0, 8, 616);
  Call(ui, 8, 0, 32, 168);
}

void PollMouse(ScreenContext ui) {
  // The driver's state follows the hardware between polls; here that means taking in what
  // the terminal has reported meanwhile.
  if (!ui.host.Mouse().HasPending() && ui.host.Mouse().Installed()) ui.host.Pump();
  std::uint16_t ax = 3, bx = 0, cx = 0, dx = 0;
  CallMouseDriver(ui, ax, bx, cx, dx);
  ui.input.mouseButtons = bx;
  ui.input.mouseColumn = cx / 8 + 1;
  ui.input.mouseRow = dx / 8 + 1;
}

}  // namespace temprix
