#pragma once
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/clock.h"
#include "platform/console.h"

namespace temprix::testing {

// Thrown when the program waits for input after the script has run out: it ends a scripted
// run, and the dispatcher lets it through since it is not a FileError.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("script ended") {}
};

inline constexpr Millis kClickHold{80};

// A console driven by a script of keys, clicks and pauses on a fake clock.
// Each Wait hands over one scripted event; with none due it moves the clock instead.
class ScriptedConsole final : public Console {
 public:
  explicit ScriptedConsole(FakeClock& clock, DisplayCaps caps = {true, true, true, false})
      : clock_(clock), caps_(caps) {}

  // Keys: plain text is typed character by character; use Key() for a single special key.
  ScriptedConsole& Type(std::string_view text);
  ScriptedConsole& Key(std::string key);
  ScriptedConsole& Enter() { return Key("\r"); }
  ScriptedConsole& Esc() { return Key("\x1b"); }
  ScriptedConsole& Extended(char scanCode) { return Key(std::string{'\0', scanCode}); }
  // A click of a button (1 left, 2 right, 4 middle) on a 1-based cell: press, hold for
  // kClickHold, release.
  ScriptedConsole& Click(int row, int col, int button = 1);
  ScriptedConsole& Press(int row, int col, int buttons);
  ScriptedConsole& Release(int row, int col);
  ScriptedConsole& Wheel(int row, int col, int steps);
  // Lets this much fake time pass before the next event.
  ScriptedConsole& After(Millis delay);

  DisplayCaps Caps() const override { return caps_; }
  void Present(const TextScreen& screen, const MouseDriver&) override {
    ++presents;
    if (onPresent) onPresent(screen, clock_.Now());
  }
  // Sees the screen each time the program shows it (before every wait), with the time.
  std::function<void(const TextScreen&, Millis)> onPresent;
  std::vector<InputEvent> Wait(Millis timeout) override;
  void Release() override { ++releases; }
  void Reclaim() override { ++reclaims; }

  bool Done() const { return script_.empty(); }
  int presents = 0, releases = 0, reclaims = 0;

 private:
  struct Delay {
    Millis by;
  };
  using Step = std::variant<InputEvent, Delay>;
  FakeClock& clock_;
  DisplayCaps caps_;
  std::deque<Step> script_;
  Millis idleSinceLastEvent_{0};
};

}  // namespace temprix::testing
