#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/tone.h"

namespace temprix {

inline constexpr double kTicksPerSecond = 18.2;
inline Millis TicksToMillis(double ticks) {
  return Millis(static_cast<long long>(ticks * 1000.0 / kTicksPerSecond + 0.5));
}

// Where tones become sound. Play starts the tones one after the other and returns at once.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual void Play(std::span<const Tone> tones) = 0;
};

class SilentSound final : public SoundBackend {
 public:
  void Play(std::span<const Tone>) override {}
};

// Keeps every tone with the clock reading at which it was handed over; for tests.
class RecordingSound final : public SoundBackend {
 public:
  explicit RecordingSound(const Clock& clock) : clock_(clock) {}
  struct Played {
    Millis at;
    Tone tone;
  };
  void Play(std::span<const Tone> tones) override {
    for (const Tone& t : tones) played.push_back({clock_.Now(), t});
  }
  std::vector<Played> played;

 private:
  const Clock& clock_;
};

// The tone queue: tones play strictly one after another, also across calls.
class Speaker {
 public:
  Speaker(SoundBackend& backend, const Clock& clock) : backend_(&backend), clock_(clock) {}
  // Queues the tones behind any still sounding; returns how long the caller waits until the
  // last of them has started.
  Millis Play(std::span<const Tone> tones);
  void SetBackend(SoundBackend& backend) { backend_ = &backend; }

 private:
  SoundBackend* backend_;
  const Clock& clock_;
  Millis busyUntil_{0};
};

}  // namespace temprix
