#pragma once
#include <span>

#include "ui/click_area.h"

namespace temprix {

// Every click map of TEMPRIX's screens, in the order they are searched.
std::span<const ClickArea> TemprixClickAreas();

}  // namespace temprix
