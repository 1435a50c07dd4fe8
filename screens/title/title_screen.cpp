/*
 * Holds the title for two seconds, drawn as graphics or as a text box, then sets the start-up text
 * colours, switching colour off in the configuration if the display refuses them.
 */
#include "screens/title/title_screen.h"

#include <string>

#include "platform/color_refused.h"
#include "program/program.h"
#include "screens/notices/error_handler.h"
#include "screens/title/title_graphics.h"
#include "ui/colors.h"
#include "ui/frame.h"

namespace temprix {

void DrawTitleFallback(Program& p) {
  TextScreen& s = p.host.Screen();
  s.Cls();
  const std::string line = "      TEMPRIX  -  Version 1.50S  -  The Temperament Profile     ";
  WriteLineAt(p, 10, 8, "\xDA" + std::string(64, '\xC4') + "\xBF");
  // Cut or padded to exactly 64 characters, so the right border stays in column 73, under the
  // corner.
  WriteLineAt(p, 11, 8,
              "\xB3" + line.substr(0, 64) +
                  std::string(64 - std::min<size_t>(64, line.size()), ' ') + "\xB3");
  WriteLineAt(p, 12, 8, "\xC0" + std::string(64, '\xC4') + "\xD9");
}

void ShowTitleScreen(Program& p) {
  p.host.Screen().Cls();
  bool graphics = ShowTitleGraphics(p);
  if (!graphics) DrawTitleFallback(p);
  TimedPause(p, 2);
  if (graphics) EndTitleGraphics(p);
  try {
    if (ColorOn(p)) {
      p.host.Screen().SetColor(TextColor(p), BackColor(p), BackColor(p));
      // Black on black would hide all text; only the screen gets 14 on 1, not the configuration.
      if (TextColor(p) == 0 && BackColor(p) == 0) p.host.Screen().SetColor(14, 1, 1);
    }
  } catch (const ColorRefused&) {
    p.config.textColor = kColorDisabled;
  }
}

}  // namespace temprix
