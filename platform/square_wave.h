#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/speaker.h"

namespace temprix {

// The PC speaker's sound rebuilt as samples: a square wave at the tone's frequency, for as long
// as the tone lasts. Mono, signed 16-bit, at one rate for the sound device and the WAV file.
inline constexpr int kSoundSampleRate = 44100;
// A quarter of full scale: a square wave is loud for its amplitude, and cues should not startle.
inline constexpr std::int16_t kSquareWaveAmplitude = 8192;

// How many samples a tone lasts: its duration in whole milliseconds, as the speaker queue counts
// it, so the sound keeps step with the queue's timing.
std::size_t ToneSampleCount(const Tone& tone, int sampleRate = kSoundSampleRate);

// Appends the samples of the tones, one after the other. A frequency of zero or less is a rest,
// and one above half the sample rate, which the samples cannot carry, is silent as well.
void AppendSquareWave(std::span<const Tone> tones, std::vector<std::int16_t>& samples,
                      int sampleRate = kSoundSampleRate,
                      std::int16_t amplitude = kSquareWaveAmplitude);

}  // namespace temprix
