/*
 * Turns chained calls into a queue of steps and plays it back to the program on a fake clock. The
 * calls append to script_, and Wait takes from its front: an event, a bunch of events, a change of
 * the rows shown, or part of a delay. Wait moves the clock only for a delay or an empty script.
 * When the script has stayed empty for too long, it throws ScriptEnded, which ends the run.
 */
#include "tests/support/scripted_console.h"

#include <utility>

namespace temprix::testing {

namespace {
// After this much fake time without a scripted event the program is taken to be waiting
// for input that will never come.
constexpr Millis kGiveUpAfter{120'000};
}  // namespace

ScriptedConsole& ScriptedConsole::Type(std::string_view text) {
  for (char c : text) script_.push_back(InputEvent{KeyEvent{std::string(1, c)}});
  return *this;
}

ScriptedConsole& ScriptedConsole::Key(std::string key) {
  script_.push_back(InputEvent{KeyEvent{std::move(key)}});
  return *this;
}

ScriptedConsole& ScriptedConsole::Press(int row, int col, int buttons) {
  // Mouse positions are in pixels, 8 to a cell counted from 0: row 6, column 65 becomes x 512, y
  // 40.
  script_.push_back(InputEvent{MouseEvent{buttons, (col - 1) * 8, (row - 1) * 8, 0}});
  return *this;
}

ScriptedConsole& ScriptedConsole::Release(int row, int col) {
  return Press(row, col, 0);
}

ScriptedConsole& ScriptedConsole::Click(int row, int col, int button) {
  // A hand holds a button down for a moment; programs that poll see it pressed.
  return Press(row, col, button).After(kClickHold).Release(row, col);
}

ScriptedConsole& ScriptedConsole::QuickClick(int row, int col, int button) {
  MouseEvent press{button, (col - 1) * 8, (row - 1) * 8, 0};
  MouseEvent release = press;
  release.buttons = 0;
  script_.push_back(Bunch{{press, release}});
  return *this;
}

ScriptedConsole& ScriptedConsole::TypeAtOnce(std::string_view text) {
  Bunch bunch;
  for (char c : text) bunch.events.push_back(KeyEvent{std::string(1, c)});
  script_.push_back(std::move(bunch));
  return *this;
}

ScriptedConsole& ScriptedConsole::Wheel(int row, int col, int steps) {
  script_.push_back(InputEvent{MouseEvent{0, (col - 1) * 8, (row - 1) * 8, steps}});
  return *this;
}

ScriptedConsole& ScriptedConsole::After(Millis delay) {
  script_.push_back(Delay{delay});
  return *this;
}

ScriptedConsole& ScriptedConsole::ShowRows(int rows) {
  script_.push_back(Resize{rows});
  return *this;
}

std::vector<InputEvent> ScriptedConsole::Wait(Millis timeout) {
  presentsWithoutWait_ = 0;
  // Comes before the script and uses up no step of it.
  if (std::exchange(handedBack_, false)) return {MouseEvent{.handedBack = true}};
  if (script_.empty()) {
    idleSinceLastEvent_ += timeout;
    // The sum is not cleared by the throw, so a later run with nothing scripted ends at its first
    // Wait.
    if (idleSinceLastEvent_ > kGiveUpAfter) throw ScriptEnded();
    clock_.Advance(timeout);
    return {};
  }
  if (auto* d = std::get_if<Delay>(&script_.front())) {
    // A long delay is spent over several waits: 1000 with a timeout of 400 leaves 600, then 200,
    // then ends.
    if (d->by > timeout) {
      d->by -= timeout;
      clock_.Advance(timeout);
      return {};
    }
    clock_.Advance(d->by);
    script_.pop_front();
    return {};
  }
  idleSinceLastEvent_ = Millis(0);
  Step step = std::move(script_.front());
  script_.pop_front();
  if (auto* bunch = std::get_if<Bunch>(&step)) return std::move(bunch->events);
  if (auto* resize = std::get_if<Resize>(&step)) {
    shownRows = resize->shownRows;
    return {};
  }
  return {std::get<InputEvent>(step)};
}

}  // namespace temprix::testing
