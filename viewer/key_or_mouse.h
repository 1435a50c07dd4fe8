#pragma once

#include "platform/host.h"

namespace temprix {

// Key codes as the viewer's key reader returns them: a character code, or an extended key's
// scan code in the high byte.
namespace viewer_key {
inline constexpr int kEnter = 13, kEsc = 27;
inline constexpr int kHome = 0x4700, kUp = 0x4800, kPgUp = 0x4900, kLeft = 0x4B00, kRight = 0x4D00,
                     kEnd = 0x4F00, kDown = 0x5000, kPgDn = 0x5100;
}  // namespace viewer_key

// The next keyboard key as a viewer key code; call only when a key is waiting.
int TakeViewerKey(Keyboard& keys);

// Waits for a keyboard key and takes it, for the steps that the mouse has no part in. The
// driver keeps taking the mouse's reports meanwhile, as it would on its own; their presses
// are dropped by the next key-or-mouse wait.
std::string WaitForKeyboardKey(Host& host);

// Waits for a key, or for the mouse to stand in for one: a left press gives Enter, a right
// press Esc, motion beyond the thresholds an arrow key, and a wheel step PgUp or PgDn. The
// mouse driver is probed on the first wait.
class KeyOrMouseReader {
 public:
  // Motion, in mickeys, that reads as an arrow key: about four cells across, two down.
  static constexpr int kSidewaysMickeys = 30;
  static constexpr int kUpDownMickeys = 20;

  int Read(Host& host);
  // Whether the left button is down now (the driver's button state).
  static bool LeftButtonHeld(MouseDriver& mouse);

 private:
  // A viewer key from the mouse, or 0 when it has nothing to say yet.
  int FromMouse(MouseDriver& mouse);

  enum class MouseState { NotProbed, Present, Absent };
  MouseState mouseState_ = MouseState::NotProbed;
  int motionX_ = 0, motionY_ = 0;
  int wheelSteps_ = 0;  // wheel steps not yet turned into pages
};

}  // namespace temprix
