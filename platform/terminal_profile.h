#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace temprix {

enum class ColorDepth { None, Ansi16, Xterm256, TrueColor };

// The environment variables that decide how the terminal is driven.
struct TerminalEnvironment {
  std::string term;       // TERM
  std::string colorTerm;  // COLORTERM
  std::string locale;     // LC_ALL, else LC_CTYPE, else LANG
  bool noColor = false;   // NO_COLOR set and not empty
  std::string mouse;      // TEMPRIX_MOUSE: "off" keeps the mouse out
  std::string escDelay;   // ESCDELAY, in milliseconds

  static TerminalEnvironment FromProcess();
};

// How the terminal is driven, from the environment and, where it answered, from the
// terminal itself.
struct TerminalProfile {
  ColorDepth depth = ColorDepth::Ansi16;
  bool unicode = true;    // box and block characters drawn as such, else ASCII stand-ins
  bool utf8Input = true;  // typed characters arrive as UTF-8, else Latin-1
  bool mouse = false;     // mouse reporting is switched on
  bool sixel = false;
  bool cursorShapes = true;  // the terminal takes DECSCUSR cursor shapes
  // Erasing fills with the background in force (else with the terminal's default colours,
  // and every blank is written instead).
  bool backColorErase = true;
  Millis escDelay{25};
};

// What the environment alone says. onTty: the program has a terminal to talk to.
TerminalProfile ProfileFromEnvironment(const TerminalEnvironment& env, bool onTty);

// What the terminal's terminfo entry says.
struct TerminfoCaps {
  bool backColorErase = false;  // bce
  int colors = 0;               // colors (0: not given)
};

// Folds the entry into the environment's view: the erase as it says; 256 colours where it
// gives that many and the name did not say so. Fewer colours take nothing away (the 16 of
// the bright attribute stay where an entry counts 8). No entry changes nothing.
void ApplyTerminfo(TerminalProfile& profile, const std::optional<TerminfoCaps>& caps);

// The start-up query: a replacement character drawn at column 1 followed by a cursor
// position request tells how wide the terminal draws it (1: UTF-8; 2: UTF-8 with ambiguous
// characters drawn wide; 3: not UTF-8); the primary device attributes tell sixel; the
// status request answers last and ends the wait.
std::string_view TerminalQuery();

struct QueryAnswers {
  bool finished = false;          // the status answer arrived: nothing more will come
  std::optional<int> probeWidth;  // columns the probe character took
  bool sixel = false;             // device attribute 4
  std::string rest;               // bytes that were no answer (typed keys), in order
};
QueryAnswers ParseQueryAnswers(std::string_view bytes);

// Folds the answers into the profile (unanswered questions keep the environment's view).
void ApplyQueryAnswers(TerminalProfile& profile, const QueryAnswers& answers);

}  // namespace temprix
