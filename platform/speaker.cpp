/*
 * Times each batch of tones behind the previous one by remembering when the queue runs out.
 */
#include "platform/speaker.h"

#include <algorithm>

namespace temprix {

Millis Speaker::Play(std::span<const Tone> tones) {
  if (tones.empty()) return Millis(0);
  Millis now = clock_.Now();
  Millis start = std::max(now, busyUntil_);
  Millis lastStart = start;
  Millis end = start;
  for (const Tone& t : tones) {
    lastStart = end;
    end += TicksToMillis(t.ticks);
  }
  busyUntil_ = end;
  backend_->Play(tones);
  // Two tones of 18.2 ticks on an idle speaker give 1000 ms, the second one's start.
  return lastStart - now;
}

}  // namespace temprix
