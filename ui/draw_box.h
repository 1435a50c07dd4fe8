#pragma once
#include "ui/screen_context.h"

namespace temprix {

class TextScreen;

// The colour roles a box is drawn in; each call is the palette's business (TEMPRIX skips
// them all while colour is off).
class BoxPalette {
 public:
  virtual void TextOnHighlight() = 0;
  virtual void BlackOnHighlight() = 0;
  virtual void BlackOnBack() = 0;
  virtual void TextOnBack() = 0;

 protected:
  ~BoxPalette() = default;
};

// A single (style 1) or double (style 2) line box filled with the highlight colour, with a
// black shadow one row below and one column to the right. Afterwards the colour is text on
// back and the cursor stands at the start of row bottom + 2.
void DrawBox(ScreenContext ui, int left, int top, int right, int bottom, int style);
// The same box on any screen, in the given palette's colours (SETUP draws TEMPRIX's boxes).
void DrawBoxWith(TextScreen& s, BoxPalette& palette, int left, int top, int right, int bottom,
                 int style);

}  // namespace temprix
