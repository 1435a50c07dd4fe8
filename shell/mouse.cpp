#include "shell/mouse.h"

#include "shell/program.h"

namespace temprix {

void CallMouseDriver(Program& p, std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx,
                     std::uint16_t& dx) {
  p.host.Mouse().Call(ax, bx, cx, dx);
}

namespace {
void Call(Program& p, std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0,
          std::uint16_t dx = 0) {
  CallMouseDriver(p, ax, bx, cx, dx);
}
}  // namespace

void DetectMouse(Program& p) {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  CallMouseDriver(p, ax, bx, cx, dx);
  p.shell.mousePresent = ax == 0xFFFF ? -1 : 0;
}

void ShowMouseCursor(Program& p) {
  Call(p, 1);
}
void HideMouseCursor(Program& p) {
  Call(p, 2);
}

void ConfineMouse(Program& p) {
  Call(p, 7, 0, 8, 616);
  Call(p, 8, 0, 32, 168);
}

void PollMouse(Program& p) {
  // The driver's state follows the hardware between polls; here that means taking in what
  // the terminal has reported meanwhile.
  if (!p.host.Mouse().HasPending() && p.host.Mouse().Installed()) p.host.Pump();
  std::uint16_t ax = 3, bx = 0, cx = 0, dx = 0;
  CallMouseDriver(p, ax, bx, cx, dx);
  p.shell.mouseButtons = bx;
  p.shell.mouseColumn = cx / 8 + 1;
  p.shell.mouseRow = dx / 8 + 1;
}

}  // namespace temprix
