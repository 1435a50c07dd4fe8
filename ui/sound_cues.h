#pragma once
#include "core/dialogue/cues.h"
#include "ui/screen_context.h"

namespace temprix {

// Three-tone cues; silent while the sound switch is off. Each returns once its
// third tone has started.
void PlayCue(ScreenContext ui, Cue cue);
void PlayErrorCue(ScreenContext ui);
void PlayClickCue(ScreenContext ui);
void PlayAttentionCue(ScreenContext ui);

}  // namespace temprix
