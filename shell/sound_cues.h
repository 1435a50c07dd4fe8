#pragma once
#include "shell/screen_context.h"

namespace temprix {

// Three-tone cues; silent unless the sound setting is exactly "ON". Each returns once its
// third tone has started.
void PlayErrorCue(ScreenContext ui);
void PlayClickCue(ScreenContext ui);
void PlayAttentionCue(ScreenContext ui);

}  // namespace temprix
