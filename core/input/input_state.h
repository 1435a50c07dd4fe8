#pragma once

namespace temprix {

// The Configure submenu's sound switch; the cues play only while it is on.
enum class SoundSwitch { On, Off };

// What the mouse driver last reported and which optional menu items are on screen to be
// clicked. It outlives every screen (the driver is detected once), so the program holds it;
// the primitives read and write it without knowing the program.
struct InputState {
  // A mouse driver answered at start-up.
  bool mousePresent = false;
  // The click map of the key wait in progress, or of the last one: what the tests and the
  // start-up benchmark look at to know where a run stopped. No routine reads it; each wait
  // is handed its map by the screen that waits.
  int lastWaitMap = 0;
  bool scoreItemShown = false;
  bool newTestItemShown = false;
  int mouseButtons = 0;
  int mouseColumn = 0;
  int mouseRow = 0;
};

}  // namespace temprix
