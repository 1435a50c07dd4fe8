#pragma once
#include "ui/screen_context.h"

namespace temprix {

// Waits for a key, or a click the current screen's click map turns into a key: a left or
// middle click whose press this wait saw; the right button is Enter, both are Esc. Leaves the
// upper-cased key in inputKey and its digit value in inputKeyValue.
void WaitForInput(ScreenContext ui);
// Waits for any key or mouse button; inputKey holds the key as typed, or empty text.
void WaitAnyKeyOrButton(ScreenContext ui);

}  // namespace temprix
