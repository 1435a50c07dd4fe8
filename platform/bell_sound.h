#pragma once
#include <span>

#include "platform/console.h"
#include "platform/speaker.h"

namespace temprix {

// The terminal's bell as the speaker: one ring for each cue, whatever its tones. It is what
// reaches the person at the terminal when the program runs on another machine (over ssh).
class BellSound final : public SoundBackend {
 public:
  explicit BellSound(Console& console) : console_(console) {}
  void Play(std::span<const Tone> tones) override {
    if (!tones.empty()) console_.Bell();
  }

 private:
  Console& console_;
};

}  // namespace temprix
