#pragma once
#include <cstdint>
#include <string>

#include "platform/host.h"
#include "shell/configuration.h"

namespace temprix {

// The click map a screen's key wait turns clicks into keys with (the numbers are the maps'
// own, as the tests' tables list them).
enum ClickMap : int {
  kNoClickMap = 0,
  kMainMenuMap = 1,
  kHelpMap = 2,
  kWordGroupMap = 3,
  kUnsavedQuestionMap = 4,
  kOverwriteQuestionMap = 5,
  kNextTemperamentQuestionMap = 6,
  kPrintMenuMap = 7,
  kRevisitQuestionMap = 8,
  kKeyPhrasesMap = 9,  // every point outside its button is "GO"
  kInstructionsMap = 10,
  kQuickEntryMap = 11,
  kConfigureMenuMap = 12,
  kPrintNextQuestionMap = 13,
  kRecoveryQuestionMap = 14,
};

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
// a refused colour switches off), the input state and the sound switch. It names no
// subsystem's state, so the primitives serve any screen of any program.
struct ScreenContext {
  Host& host;
  Configuration& config;
  InputState& input;
  const SoundSwitch& soundSetting;
};

}  // namespace temprix
