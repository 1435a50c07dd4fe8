/*
 * Picks the sound back end from the TEMPRIX_SOUND setting, trying the keywords first, then the
 * "fd:" and "wav:" prefixes, and treating the rest as automatic. Where a device, channel or file
 * cannot be opened, the terminal bell takes over, so the caller gets a usable back end either way.
 * The environment and the device opener come in as functions, and the shorter overload supplies
 * the real environment.
 */
#include "platform/sound_backends.h"

#include <cstdlib>
#include <string_view>

#include "platform/bell_sound.h"
#include "platform/channel_sound.h"
#include "platform/wav_sound.h"

namespace temprix {

namespace {

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Over ssh the sound card is in another room: the bell, carried by the terminal, is what the
// user hears.
bool IsRemoteSession(const EnvLookup& lookupEnv) {
  for (const char* name : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
    std::optional<std::string> value = lookupEnv(name);
    // A variable that is set but empty counts as unset.
    if (value && !value->empty()) return true;
  }
  return false;
}

std::unique_ptr<SoundBackend> DeviceOrBell(Console& console, const SoundDeviceOpener& openDevice) {
  if (std::unique_ptr<SoundBackend> device = openDevice()) return device;
  return std::make_unique<BellSound>(console);
}

}  // namespace

std::unique_ptr<SoundBackend> MakeSoundBackend(Console& console, const Clock& clock) {
  return MakeSoundBackend(console, clock,
                          [](const std::string& name) -> std::optional<std::string> {
                            if (const char* value = std::getenv(name.c_str()))
                              return std::string(value);
                            return std::nullopt;
                          });
}

std::unique_ptr<SoundBackend> MakeSoundBackend(Console& console, const Clock&,
                                               const EnvLookup& lookupEnv,
                                               const SoundDeviceOpener& openDevice) {
  // An unset variable reads as "auto"; an empty one matches no keyword and takes the same path at
  // the end.
  std::string choice = lookupEnv("TEMPRIX_SOUND").value_or("auto");
  // The keywords in any case; the WAV file's name as given.
  if (SameWord(choice, "off")) return std::make_unique<SilentSound>();
  if (SameWord(choice, "bell")) return std::make_unique<BellSound>(console);
  // Asking for the device by name skips the remote session check that "auto" makes.
  if (SameWord(choice, "alsa")) return DeviceOrBell(console, openDevice);
  if (choice.size() >= 3 && SameWord(std::string_view(choice).substr(0, 3), "fd:")) {
    if (auto channel = ChannelSound::Open(std::string_view(choice).substr(3))) return channel;
    return std::make_unique<BellSound>(console);
  }
  if (choice.size() >= 4 && SameWord(std::string_view(choice).substr(0, 4), "wav:")) {
    // Only the prefix is matched without regard to case: "WAV:Cue.wav" creates "Cue.wav".
    if (auto wav = WavSound::Create(choice.substr(4))) return wav;
    return std::make_unique<BellSound>(console);
  }
  // "auto", and any value not understood: the device for a local user, else the bell.
  if (IsRemoteSession(lookupEnv)) return std::make_unique<BellSound>(console);
  return DeviceOrBell(console, openDevice);
}

}  // namespace temprix
