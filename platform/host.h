#pragma once
#include <span>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/speaker.h"
#include "platform/text_screen.h"

namespace temprix {

class DosFiles;
class CommandInterpreter;

// The machine as the programs see it: the screen they draw on, the keyboard buffer, the
// mouse driver, the speaker and the clock, over one console. Handed to each program's entry.
class Host {
 public:
  Host(Console& console, const Clock& clock, SoundBackend& sound, DosFiles& files,
       CommandInterpreter& commands);

  TextScreen& Screen() { return screen_; }
  Keyboard& Keys() { return keyboard_; }
  MouseDriver& Mouse() { return mouse_; }
  Speaker& Sound() { return speaker_; }
  const Clock& Time() const { return clock_; }
  Console& Display() { return console_; }
  DosFiles& Files() { return files_; }
  CommandInterpreter& Commands() { return commands_; }

  // Shows what was drawn so far.
  void Present();
  // Called by a polling loop that found nothing to do: shows the screen and blocks until
  // input arrives or the clock reaches its next second. Input goes to the keyboard buffer
  // and the mouse driver. It returns at once when input came in since the last call (the
  // loop has not looked at it yet), or when the loop polls the mouse and reports are still
  // waiting for its polls. A loop that polls no mouse gets the reports settled into the
  // driver's state instead, and waits.
  void Idle();
  // The same, but back after the timeout at the latest: for a wait that ends at a given time
  // unless input comes first.
  void IdleFor(Millis timeout);
  // Takes in input that has arrived, for polling loops. With no button held it does not
  // wait (a key is handled the moment it is read); while one is held, the loop keeps going
  // on its own, and the wait of up to a millisecond keeps it from spinning hard while it
  // watches for the release.
  void Pump();
  // Takes in input, waiting for it at most `atMost`: a drawing that gives the terminal a
  // moment.
  void Pump(Millis atMost);
  // Waits the given time; input that arrives meanwhile stays queued.
  void Sleep(Millis duration);
  // Plays tones through the speaker queue and returns once the last one has started.
  void PlayTones(std::span<const Tone> tones);

 private:
  void Route(std::vector<InputEvent> events);

  bool arrived_ = false;  // input taken in since the last Idle, not yet looked at

  Console& console_;
  const Clock& clock_;
  DosFiles& files_;
  CommandInterpreter& commands_;
  TextScreen screen_;
  Keyboard keyboard_;
  MouseDriver mouse_;
  Speaker speaker_;
};

}  // namespace temprix
