#pragma once
#include <termios.h>

namespace temprix {

// The terminal's line settings: taken raw for the program, given back exactly as found.
//
// Raw keeps ISIG: Ctrl-C ends the program through SIGINT (with the terminal restored) and
// Ctrl-Z suspends it, as a terminal user expects; Ctrl-\ is no quit key but the character
// 28, so no stray key dumps core.
class TtyMode {
 public:
  explicit TtyMode(int fd);
  ~TtyMode();
  TtyMode(const TtyMode&) = delete;
  TtyMode& operator=(const TtyMode&) = delete;

  // False when the settings could not be read (not a terminal).
  bool Valid() const { return valid_; }
  bool IsRaw() const { return raw_; }
  void EnterRaw();
  // The settings as found; typed input not yet read is discarded with them.
  void Restore();
  const termios& Found() const { return found_; }
  const termios& RawSettings() const { return rawSettings_; }

 private:
  int fd_;
  bool valid_ = false;
  bool raw_ = false;
  termios found_{};
  termios rawSettings_{};
};

}  // namespace temprix
