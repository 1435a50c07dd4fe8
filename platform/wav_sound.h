#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/speaker.h"

namespace temprix {

// Writes every tone into a WAV file (PCM, 16-bit, mono), one after the other across the whole
// run, so a test or a user can check afterwards what sounded. The header is brought up to date
// after every cue: a program that is killed still leaves a valid file.
class WavSound final : public SoundBackend {
 public:
  // Creates the file, replacing an older one; nothing when it cannot be created.
  static std::unique_ptr<WavSound> Create(const std::filesystem::path& path);
  ~WavSound() override;
  WavSound(const WavSound&) = delete;
  WavSound& operator=(const WavSound&) = delete;

  // Sound is never worth an error message: a write that fails ends the recording quietly,
  // and the file keeps what was written before.
  void Play(std::span<const Tone> tones) override;

 private:
  explicit WavSound(int fd) : fd_(fd) {}
  bool WriteAt(const void* bytes, std::size_t size, std::uint64_t offset);
  bool WriteHeader();

  int fd_;
  std::uint32_t dataBytes_ = 0;
  bool failed_ = false;
};

}  // namespace temprix
