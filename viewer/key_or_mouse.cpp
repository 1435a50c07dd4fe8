#include "viewer/key_or_mouse.h"

#include <cstdint>
#include <string>

namespace temprix {

namespace {

struct Registers {
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

Registers CallMouse(MouseDriver& mouse, std::uint16_t function, std::uint16_t bx = 0) {
  Registers r{function, bx, 0, 0};
  mouse.Call(r.ax, r.bx, r.cx, r.dx);
  return r;
}

int Signed(std::uint16_t v) {
  return static_cast<std::int16_t>(v);
}

constexpr std::uint16_t kReset = 0, kButtonState = 3, kPressInfo = 5, kMotion = 11;
constexpr std::uint16_t kLeftButton = 0, kRightButton = 1;

}  // namespace

int TakeViewerKey(Keyboard& keys) {
  std::string key = keys.Poll();
  if (key.empty()) return 0;
  auto first = static_cast<unsigned char>(key[0]);
  if (first != 0) return first;
  return key.size() > 1 ? static_cast<unsigned char>(key[1]) * 256 : 0;
}

std::string WaitForKeyboardKey(Host& host) {
  MouseDriver& mouse = host.Mouse();
  while (host.Keys().Empty()) {
    while (mouse.HasPending()) CallMouse(mouse, kButtonState);
    mouse.TakeWheel();  // the wheel pages only where the page is shown
    host.Idle();
  }
  return host.Keys().Poll();
}

bool KeyOrMouseReader::LeftButtonHeld(MouseDriver& mouse) {
  return (CallMouse(mouse, kButtonState).bx & 1) != 0;
}

int KeyOrMouseReader::Read(Host& host) {
  MouseDriver& mouse = host.Mouse();
  // Presses from before this wait do not count.
  CallMouse(mouse, kPressInfo, kLeftButton);
  CallMouse(mouse, kPressInfo, kRightButton);
  motionX_ = motionY_ = 0;
  const int shownRows = host.Display().ShownRows();
  while (host.Keys().Empty()) {
    // The window changed between 24 rows and more: the page is laid out again.
    if (host.Display().ShownRows() != shownRows) return 0;
    if (mouseState_ == MouseState::NotProbed) {
      bool answered = CallMouse(mouse, kReset).ax == 0xFFFF;
      mouseState_ = answered ? MouseState::Present : MouseState::Absent;
      continue;
    }
    if (mouseState_ == MouseState::Present) {
      if (int key = FromMouse(mouse)) return key;
    }
    host.Idle();
  }
  return TakeViewerKey(host.Keys());
}

int KeyOrMouseReader::FromMouse(MouseDriver& mouse) {
  using namespace viewer_key;
  Registers motion = CallMouse(mouse, kMotion);
  motionX_ += Signed(motion.cx);
  motionY_ += Signed(motion.dx);
  // Presses are looked at before the motion. A terminal reports no motion while no button
  // is down, so a click away from the pointer's last place comes as a jump together with
  // the press; read as motion first, the jump would hide the press (a right click would not
  // end the viewer) or, with the left button down, page.
  if (CallMouse(mouse, kPressInfo, kLeftButton).bx != 0) return kEnter;
  if (CallMouse(mouse, kPressInfo, kRightButton).bx != 0) return kEsc;
  if (motionX_ < -kSidewaysMickeys) return kLeft;
  if (motionX_ > kSidewaysMickeys) return kRight;
  if (motionY_ < -kUpDownMickeys) return kUp;
  if (motionY_ > kUpDownMickeys) return kDown;
  // The wheel, which the mouse of the day did not have, turns pages one step at a time.
  wheelSteps_ += mouse.TakeWheel();
  if (wheelSteps_ < 0) {
    ++wheelSteps_;
    return kPgUp;
  }
  if (wheelSteps_ > 0) {
    --wheelSteps_;
    return kPgDn;
  }
  return 0;
}

}  // namespace temprix
