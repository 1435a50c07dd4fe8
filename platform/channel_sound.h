#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/speaker.h"

namespace temprix {

// The cues sent to whoever plays them for us (the web server, which hands them on to the
// browser): each cue one message "HZ:MS HZ:MS ...\n", a frequency of 0 being a rest. The
// descriptor was opened by the program that started us and is never closed here.
class ChannelSound final : public SoundBackend {
 public:
  // The descriptor named by "fd:N", when it is open; nothing otherwise.
  static std::unique_ptr<ChannelSound> Open(std::string_view descriptor);
  explicit ChannelSound(int fd) : fd_(fd) {}
  // Never waits: a cue that finds the channel full or gone is dropped, as a speaker that
  // nobody listens to would lose it, so that TEMPRIX never stalls on its listener.
  void Play(std::span<const Tone> tones) override;

 private:
  int fd_;
};

// The message of one cue.
std::string CueMessage(std::span<const Tone> tones);

}  // namespace temprix
