#pragma once

namespace temprix {

struct Program;

// Three-tone cues; silent unless the sound setting is exactly "ON". Each returns once its
// third tone has started.
void PlayErrorCue(Program& p);
void PlayClickCue(Program& p);
void PlayAttentionCue(Program& p);

}  // namespace temprix
