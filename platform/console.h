#pragma once
#include <atomic>
#include <string>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "platform/mouse_driver.h"
#include "platform/text_screen.h"

namespace temprix {

struct KeyEvent {
  std::string key;  // one character, or character 0 and a scan code
};
using InputEvent = std::variant<KeyEvent, MouseEvent>;

class Graphics;

// What the console knows about the display it draws on.
struct DisplayCaps {
  bool color = true;    // false: colour settings are refused
  bool mouse = false;   // the terminal reports mouse events
  bool unicode = true;  // box and block characters can be shown
  bool sixel = false;   // sixel graphics
};

// The user's display and input device: draws the text screen and delivers input.
// The real one is a terminal (platform/terminal.h); tests use a scripted one.
class Console {
 public:
  virtual ~Console() = default;
  virtual DisplayCaps Caps() const = 0;
  // Brings the display up to date with the screen (and the mouse cursor, when shown).
  virtual void Present(const TextScreen& screen, const MouseDriver& mouse) = 0;
  // Blocks until input arrives or the timeout passes; returns what arrived (maybe nothing).
  virtual std::vector<InputEvent> Wait(Millis timeout) = 0;
  // Hands the display to a child program and takes it back (the next Present redraws all;
  // with a mouse, the next Wait reports that no button is held any longer).
  virtual void Release() = 0;
  virtual void Reclaim() = 0;
  // The child program that has the display while it is released (0: none any more), so
  // that a signal ending this program ends the child first rather than orphaning it.
  virtual void LentTo(int /*childPid*/) {}
  // A flag set while the program saves the user's work on another thread: a signal that
  // ends the program waits a moment for it to clear (null: nothing to wait for).
  virtual void HoldEndWhile(const std::atomic<bool>* /*busy*/) {}
  // A file that a signal ending the program removes before it dies (empty: none): the
  // instance's lock file, which goes while its lock is still held, so that no lock file
  // outlives its instance.
  virtual void RemoveOnEnd(const std::string& /*path*/) {}
  // How many rows of the screen the display shows: all 25, or 24 in a window of 24 rows
  // (the last row is then left out).
  virtual int ShownRows() const { return TextScreen::kRows; }
  // Rings the terminal's bell (the sound back end of last resort).
  virtual void Bell() {}
  // The graphics mode: shows the picture in place of the text screen, and shows it anew
  // on each call; meanwhile Present leaves the display alone. False when the display
  // cannot show a picture (nothing changed then).
  virtual bool ShowGraphics(const Graphics&) { return false; }
  // Back to the text screen: the next Present draws every cell.
  virtual void EndGraphics() {}
};

}  // namespace temprix
