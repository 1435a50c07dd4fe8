#pragma once
#include <memory>
#include <string>

#include "platform/speaker.h"

namespace temprix {

// A sound device through ALSA, the user's "default" playback device unless another is named:
// each tone becomes a square wave, played by a worker thread so that Play only queues.
// Nothing when the device does not open (no sound card, a busy device, a build without ALSA).
std::unique_ptr<SoundBackend> OpenAlsaSound(const std::string& device = "default");

}  // namespace temprix
