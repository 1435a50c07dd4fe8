#pragma once
#include <string>

#include "platform/host.h"

namespace temprix {

// One thing the user did: a key, a left click on a cell, or wheel steps.
struct SetupInput {
  enum class Kind { Key, Click, Wheel };
  Kind kind = Kind::Key;
  std::string key;  // a DOS key: one character, or character 0 and a scan code
  int row = 0, col = 0;
  int steps = 0;  // negative up
};

// Waits for keys and clicks through the keyboard buffer and the mouse driver (interrupt 33h
// functions 0 to 3). A click counts when its button is let go; a right click stands for
// Enter and both buttons together for Esc, as in TEMPRIX. Every wait blocks in the host.
class SetupInputReader {
 public:
  // Resets the driver and shows its cursor when a mouse answers.
  explicit SetupInputReader(Host& host);
  bool MousePresent() const { return mouse_; }
  // Takes the mouse cursor off the screen the editor leaves behind.
  void HideMouseCursor();

  SetupInput Wait();

 private:
  struct Poll {
    int buttons = 0, row = 0, col = 0;
  };
  Poll PollMouse();
  SetupInput FollowPress(Poll press);

  Host& host_;
  bool mouse_ = false;
};

}  // namespace temprix
