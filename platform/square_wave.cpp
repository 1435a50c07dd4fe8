#include "platform/square_wave.h"

namespace temprix {

std::size_t ToneSampleCount(const Tone& tone, int sampleRate) {
  long long ms = TicksToMillis(tone.ticks).count();
  if (ms <= 0 || sampleRate <= 0) return 0;
  return static_cast<std::size_t>((ms * sampleRate + 500) / 1000);
}

void AppendSquareWave(std::span<const Tone> tones, std::vector<std::int16_t>& samples,
                      int sampleRate, std::int16_t amplitude) {
  for (const Tone& tone : tones) {
    std::size_t count = ToneSampleCount(tone, sampleRate);
    bool audible = tone.hz > 0 && 2LL * tone.hz <= sampleRate;
    if (!audible) {
      samples.insert(samples.end(), count, std::int16_t{0});
      continue;
    }
    // Each tone starts on a rising edge, as the speaker does when its timer is reprogrammed.
    // The half period a sample falls in is counted in whole numbers, so no rounding drifts.
    const long long halfPeriodsPerSecond = 2LL * tone.hz;
    for (std::size_t i = 0; i < count; ++i) {
      long long halfPeriod = static_cast<long long>(i) * halfPeriodsPerSecond / sampleRate;
      samples.push_back(halfPeriod % 2 == 0 ? amplitude : static_cast<std::int16_t>(-amplitude));
    }
  }
}

}  // namespace temprix
