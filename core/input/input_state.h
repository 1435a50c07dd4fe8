#pragma once
#include <cstdint>

namespace temprix {

// The Configure submenu's sound switch; the cues play only while it is on.
enum class SoundSwitch { On, Off };

// What the mouse driver last reported and which optional menu items are on screen to be
// clicked. It outlives every screen (the driver is detected once), so the program holds it;
// the primitives read and write it without knowing the program.
struct InputState {
  std::int16_t mousePresent = 0;
  // Which screen's click map the key waits turn clicks into keys with.
  int screenId = 0;
  int scoreItemShown = 0;
  int newTestItemShown = 0;
  int mouseButtons = 0;
  int mouseColumn = 0;
  int mouseRow = 0;
};

}  // namespace temprix
