#pragma once
#include <cstdint>

namespace temprix {

struct Program;

// The mouse driver calls of TEMPRIX.
void CallMouseDriver(Program& p, std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx,
                     std::uint16_t& dx);
void DetectMouse(Program& p);
void ShowMouseCursor(Program& p);
void HideMouseCursor(Program& p);
// Keeps the cursor inside the work area.
void ConfineMouse(Program& p);
void PollMouse(Program& p);

}  // namespace temprix
