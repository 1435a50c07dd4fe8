#pragma once
#include "ui/screen_context.h"

namespace temprix {

// The colour scheme over the three configured colours. Each call is skipped while colour
// is disabled; every setting also sets the border to the back colour.
bool ColorOn(ScreenContext ui);
void SetColors(ScreenContext ui, int fg, int bg);
void TextOnBack(ScreenContext ui);
void TextOnHighlight(ScreenContext ui);
void BlinkOnBack(ScreenContext ui);
void BlinkOnHighlight(ScreenContext ui);
void BlackOnHighlight(ScreenContext ui);
void BlackOnBack(ScreenContext ui);
int TextColor(ScreenContext ui);
int BackColor(ScreenContext ui);
int HighlightColor(ScreenContext ui);

}  // namespace temprix
