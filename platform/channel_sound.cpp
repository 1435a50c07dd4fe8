#include "platform/channel_sound.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace temprix {

std::unique_ptr<ChannelSound> ChannelSound::Open(std::string_view descriptor) {
  int fd = -1;
  auto [end, err] = std::from_chars(descriptor.data(), descriptor.data() + descriptor.size(), fd);
  if (err != std::errc() || end != descriptor.data() + descriptor.size() || fd < 3) return nullptr;
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return nullptr;
  // Our own programs (DOCPAGE, SETUP) must not inherit the listener's channel.
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  return std::make_unique<ChannelSound>(fd);
}

std::string CueMessage(std::span<const Tone> tones) {
  std::string message;
  for (const Tone& t : tones) {
    if (!message.empty()) message += ' ';
    message += std::to_string(t.hz < 0 ? 0 : t.hz);
    message += ':';
    message += std::to_string(TicksToMillis(t.ticks).count());
  }
  message += '\n';
  return message;
}

void ChannelSound::Play(std::span<const Tone> tones) {
  if (tones.empty()) return;
  std::string message = CueMessage(tones);
  // A socket takes the cue whole or not at all; MSG_NOSIGNAL keeps a listener that went
  // away from ending us with SIGPIPE.
  ssize_t sent = ::send(fd_, message.data(), message.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (sent < 0 && errno == ENOTSOCK) {
    [[maybe_unused]] ssize_t written = ::write(fd_, message.data(), message.size());
  }
}

}  // namespace temprix
