#pragma once

namespace temprix {

// A tone of the PC speaker: frequency in hertz, duration in clock ticks (18.2 a second). A
// value of its own, apart from the speaker, so that the tones of the program's cues are
// chosen where no sound code is linked.
struct Tone {
  int hz = 0;
  double ticks = 0;
  bool operator==(const Tone&) const = default;
};

}  // namespace temprix
