#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "core/config/configuration.h"
#include "platform/host.h"
#include "ui/click_area.h"
#include "ui/click_map.h"

namespace temprix {

// The Configure submenu's sound switch; the cues play only while it is on.
enum class SoundSwitch { On, Off };

// What the keys, the mouse and the click maps leave for the screens, and which optional
// menu items are on screen to be clicked.
struct InputState {
  std::int16_t mousePresent = 0;
  ClickMap screenId = kNoClickMap;
  std::string inputKey;
  int inputKeyValue = 0;
  int timerElapsed = 0;
  int scoreItemShown = 0;
  int newTestItemShown = 0;
  int mouseButtons = 0;
  int mouseColumn = 0;
  int mouseRow = 0;
};

// What the drawing and input primitives work on: the machine, the configured colours (which
// a refused colour switches off), the input state, the sound switch and the click maps of
// the program's screens. It names no subsystem's state, so the primitives serve any screen
// of any program.
struct ScreenContext {
  Host& host;
  Configuration& config;
  InputState& input;
  const SoundSwitch& soundSetting;
  std::span<const ClickArea> clickAreas;
};

}  // namespace temprix
