#pragma once
#include <array>

#include "platform/tone.h"

namespace temprix {

// The program's three-tone cues as values: a step or a rule names the cue, and each front
// end plays it its own way (silent while the sound switch is off).
enum class Cue { Error, Click, Attention };

// The cue's three tones, in the order they are played.
std::array<Tone, 3> CueTones(Cue cue);

}  // namespace temprix
