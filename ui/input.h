#pragma once
#include <string>
#include <string_view>

#include "ui/screen_context.h"

namespace temprix {

// What one wait took: the key as the wait gives it ("\r" for Enter, "\x1b" for Esc, a click's
// key) and, when it is one digit, its value (else 0). The screen that waited handles it; no
// later routine sees it.
struct Key {
  std::string text;
  int digit = 0;

  bool operator==(std::string_view k) const { return text == k; }
};

// Waits for a key, or a click that the screen's click map `map` turns into a key: a left or
// middle click whose press this wait saw; the right button is Enter, both are Esc. Gives the
// key upper-cased, with its digit value.
[[nodiscard]] Key WaitForInput(ScreenContext ui, ClickMap map);
// Waits for any key or mouse button; gives the key as typed (no digit value), or empty text
// for a button.
Key WaitAnyKeyOrButton(ScreenContext ui);

}  // namespace temprix
