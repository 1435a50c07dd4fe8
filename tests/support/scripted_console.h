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
// run, and the dispatcher lets it through since it is not a HostError.
class ScriptEnded : public std::runtime_error {
 public:
  ScriptEnded() : std::runtime_error("script ended") {}
};

// Thrown when the program keeps drawing without waiting for input.
class Spinning : public std::runtime_error {
 public:
  Spinning() : std::runtime_error("the program draws on and on without waiting") {}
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
  // A press and its release that reach the program in one read (a quick tap, a slow link).
  ScriptedConsole& QuickClick(int row, int col, int button = 1);
  // Text that reaches the program in one read, as a paste or a fast sender gives it.
  ScriptedConsole& TypeAtOnce(std::string_view text);
  ScriptedConsole& Wheel(int row, int col, int steps);
  // Lets this much fake time pass before the next event.
  ScriptedConsole& After(Millis delay);
  // The window changes to show this many rows of the screen (24 or 25).
  ScriptedConsole& ShowRows(int rows);

  DisplayCaps Caps() const override { return caps_; }
  int ShownRows() const override { return shownRows; }
  int shownRows = TextScreen::kRows;  // 24: a window of 24 rows
  void Present(const TextScreen& screen, const MouseDriver&) override {
    ++presents;
    // A program that shows its screen again and again without ever waiting is spinning;
    // a test fails on it instead of hanging.
    if (++presentsWithoutWait_ > kSpinLimit) throw Spinning();
    if (onPresent) onPresent(screen, clock_.Now());
  }
  // Sees the screen each time the program shows it (before every wait), with the time.
  std::function<void(const TextScreen&, Millis)> onPresent;
  std::vector<InputEvent> Wait(Millis timeout) override;
  void Release() override { ++releases; }
  // As the terminal does, the next Wait then reports that no button is held any longer.
  void Reclaim() override {
    ++reclaims;
    if (caps_.mouse) handedBack_ = true;
  }

  bool Done() const { return script_.empty(); }
  int presents = 0, releases = 0, reclaims = 0;

 private:
  struct Delay {
    Millis by;
  };
  struct Bunch {
    std::vector<InputEvent> events;
  };
  struct Resize {
    int shownRows;
  };
  using Step = std::variant<InputEvent, Delay, Bunch, Resize>;
  static constexpr int kSpinLimit = 100'000;
  FakeClock& clock_;
  DisplayCaps caps_;
  std::deque<Step> script_;
  Millis idleSinceLastEvent_{0};
  int presentsWithoutWait_ = 0;
  bool handedBack_ = false;
};

}  // namespace temprix::testing
