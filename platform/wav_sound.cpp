#include "platform/wav_sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <limits>
#include <vector>

#include "platform/square_wave.h"

namespace temprix {

namespace {

constexpr std::size_t kHeaderBytes = 44;
constexpr int kBytesPerSample = 2;
// The RIFF size field counts the header after its first 8 bytes as well as the data.
constexpr std::uint32_t kMaxDataBytes =
    std::numeric_limits<std::uint32_t>::max() - (kHeaderBytes - 8);

// WAV fields are little-endian whatever the host.
void PutU16(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v);
  at[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutU32(std::uint8_t* at, std::uint32_t v) {
  PutU16(at, v & 0xFFFF);
  PutU16(at + 2, v >> 16);
}
void PutTag(std::uint8_t* at, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(tag[i]);
}

}  // namespace

std::unique_ptr<WavSound> WavSound::Create(const std::filesystem::path& path) {
  if (path.empty()) return nullptr;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::unique_ptr<WavSound> sound(new WavSound(fd));
  if (!sound->WriteHeader()) return nullptr;
  return sound;
}

WavSound::~WavSound() {
  ::close(fd_);
}

bool WavSound::WriteAt(const void* bytes, std::size_t size, std::uint64_t offset) {
  const auto* p = static_cast<const std::uint8_t*>(bytes);
  while (size > 0) {
    ssize_t n = ::pwrite(fd_, p, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
  return true;
}

bool WavSound::WriteHeader() {
  std::array<std::uint8_t, kHeaderBytes> h{};
  PutTag(&h[0], "RIFF");
  PutU32(&h[4], static_cast<std::uint32_t>(kHeaderBytes - 8) + dataBytes_);
  PutTag(&h[8], "WAVE");
  PutTag(&h[12], "fmt ");
  PutU32(&h[16], 16);  // size of the format chunk
  PutU16(&h[20], 1);   // integer PCM
  PutU16(&h[22], 1);   // mono
  PutU32(&h[24], kSoundSampleRate);
  PutU32(&h[28], kSoundSampleRate * kBytesPerSample);  // bytes a second
  PutU16(&h[32], kBytesPerSample);                     // bytes a frame
  PutU16(&h[34], 8 * kBytesPerSample);                 // bits a sample
  PutTag(&h[36], "data");
  PutU32(&h[40], dataBytes_);
  return WriteAt(h.data(), h.size(), 0);
}

void WavSound::Play(std::span<const Tone> tones) {
  if (failed_ || tones.empty()) return;
  std::vector<std::int16_t> samples;
  AppendSquareWave(tones, samples);

  std::vector<std::uint8_t> bytes(samples.size() * kBytesPerSample);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    PutU16(&bytes[i * kBytesPerSample], static_cast<std::uint16_t>(samples[i]));
  }
  // A WAV file cannot grow past 4 GB; at that point (a day of sound) the recording stops.
  if (bytes.size() > kMaxDataBytes - dataBytes_) {
    failed_ = true;
    return;
  }
  // Samples first, then the sizes that count them: the file is valid at every moment.
  if (!WriteAt(bytes.data(), bytes.size(), kHeaderBytes + dataBytes_)) {
    failed_ = true;
    return;
  }
  dataBytes_ += static_cast<std::uint32_t>(bytes.size());
  if (!WriteHeader()) failed_ = true;
}

}  // namespace temprix
