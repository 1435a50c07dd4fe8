#pragma once
#include <cstdint>

#include "ui/screen_context.h"

namespace temprix {

// The mouse driver calls of TEMPRIX.
void CallMouseDriver(ScreenContext ui, std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx,
                     std::uint16_t& dx);
void DetectMouse(ScreenContext ui);
void ShowMouseCursor(ScreenContext ui);
void HideMouseCursor(ScreenContext ui);
// Keeps the cursor inside the work area.
void ConfineMouse(ScreenContext ui);
void PollMouse(ScreenContext ui);

}  // namespace temprix
