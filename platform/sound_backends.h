#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/alsa_sound.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"

namespace temprix {

// The back end named by TEMPRIX_SOUND: "auto" (default), "alsa", "bell", "off", "wav:FILE"
// or "fd:N" (each cue sent as a message on descriptor N, which the web server passes in). auto
// takes the sound device when one opens and the session is local (no
// SSH_CONNECTION/SSH_CLIENT/SSH_TTY), else the terminal bell once per cue. A back end that
// was asked for but cannot be had (no sound device, a WAV file that cannot be created) gives
// way to the bell, so the cues still reach the user.
std::unique_ptr<SoundBackend> MakeSoundBackend(Console& console, const Clock& clock);

// The same with the environment and the sound device passed in (tests pass their own).
// lookupEnv returns the value of an environment variable, if set; openDevice returns the
// sound device, or nothing when there is none.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;
using SoundDeviceOpener = std::function<std::unique_ptr<SoundBackend>()>;
std::unique_ptr<SoundBackend> MakeSoundBackend(
    Console& console, const Clock& clock, const EnvLookup& lookupEnv,
    const SoundDeviceOpener& openDevice = [] { return OpenAlsaSound(); });

}  // namespace temprix
