/*
 * Shows the screen before waiting on the console, and routes what arrives to the keyboard buffer
 * or mouse driver. Input taken in by Pump or Sleep makes the next IdleFor return without waiting,
 * so the caller looks at it first. PlayTones waits through Sleep, so keys typed meanwhile are
 * kept.
 */
#include "platform/host.h"

#include <algorithm>
#include <utility>

namespace temprix {

Host::Host(Console& console, const Clock& clock, SoundBackend& sound, DosFiles& files,
           CommandInterpreter& commands)
    : console_(console), clock_(clock), files_(files), commands_(commands), speaker_(sound, clock) {
  DisplayCaps caps = console_.Caps();
  screen_.SetColorCapable(caps.color);
  mouse_.SetInstalled(caps.mouse);
}

void Host::Present() {
  console_.Present(screen_, mouse_);
}

void Host::Route(std::vector<InputEvent> events) {
  if (!events.empty()) arrived_ = true;
  for (InputEvent& e : events) {
    if (auto* k = std::get_if<KeyEvent>(&e)) {
      keyboard_.Push(std::move(k->key));
    } else {
      mouse_.Queue(std::get<MouseEvent>(e));
    }
  }
}

void Host::Idle() {
  IdleFor(clock_.UntilNextSecond());
}

void Host::IdleFor(Millis timeout) {
  Present();
  // Taken before the early return, so it covers only polls since the previous call.
  bool polled = mouse_.TakePolled();
  if (std::exchange(arrived_, false)) return;
  if (mouse_.HasPending()) {
    if (polled) return;
    mouse_.Settle();
  }
  // At least a millisecond, so a zero timeout still yields.
  Route(console_.Wait(std::max(timeout, Millis(1))));
  arrived_ = false;  // the caller looks at it now
}

void Host::Pump() {
  Pump(mouse_.ButtonsHeld() ? Millis(1) : Millis(0));
}

void Host::Pump(Millis atMost) {
  Present();
  Route(console_.Wait(atMost));
}

void Host::Sleep(Millis duration) {
  Millis deadline = clock_.Now() + duration;
  Present();
  while (clock_.Now() < deadline) {
    // Input can end a wait early: a key 20 ms into 50 leaves 30.
    Route(console_.Wait(deadline - clock_.Now()));
  }
}

void Host::PlayTones(std::span<const Tone> tones) {
  Millis wait = speaker_.Play(tones);
  if (wait.count() > 0) Sleep(wait);
}

}  // namespace temprix
