#pragma once
#include <span>

#include "core/config/configuration.h"
#include "core/input/input_state.h"
#include "platform/host.h"
#include "ui/click_area.h"
#include "ui/click_map.h"

namespace temprix {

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
