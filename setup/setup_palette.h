#pragma once
#include "core/config/configuration.h"
#include "platform/text_screen.h"
#include "ui/draw_box.h"

namespace temprix {

// The editor's colours: the three configured ones in TEMPRIX's scheme (text on the back
// colour, text on the highlight colour inside boxes, black shadows), or none at all while
// colour is off (textColor 100, or a display that refuses colours), when everything keeps
// the console's own colours. Every setting also sets the border to the back colour.
class SetupPalette final : public BoxPalette {
 public:
  // Remembers the console's own colours, which "colour off" keeps.
  explicit SetupPalette(TextScreen& screen);

  // Takes the colours to draw with from a configuration. Colours that would hide the text
  // (text in the colour of its own background) are not used for the editor's own screen,
  // which would leave the user editing blind; it draws in the package's 14, 1 and 3 then.
  void Use(const Configuration& config);
  bool ColorOn() const { return colorOn_; }
  bool Substituted() const { return substituted_; }

  void TextOnBack() override { Set(text_, back_); }
  void TextOnHighlight() override { Set(text_, highlight_); }
  void BlackOnHighlight() override { Set(0, highlight_); }
  void BlackOnBack() override { Set(0, back_); }
  // The console's own colours, for what the editor leaves on the screen.
  void ConsoleColors();

 private:
  void Set(int fg, int bg);

  TextScreen& screen_;
  int consoleFg_, consoleBg_, consoleBorder_;
  int text_ = 14, back_ = 1, highlight_ = 3;
  bool colorOn_ = true;
  bool refused_ = false;  // the display took no colour: it stays off for the whole run
  bool substituted_ = false;
};

}  // namespace temprix
