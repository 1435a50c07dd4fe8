#pragma once
#include <string>
#include <string_view>

#include "core/document/line_item.h"
#include "ui/line_companion.h"
#include "ui/screen_context.h"

namespace temprix {

// Keyboard line input: writes the prompt and "? " at the cursor and reads one line up to
// Enter, at most maxLength characters. The line is one item: leading blanks skipped, a
// quoted item loses its quotes, any other ends at a comma and loses trailing blanks. A line
// with a second item is refused with "Redo from start" on the next row, and the prompt is
// asked again there. Afterwards the cursor stands at the start of the next row.
// A companion, when given, is told each time the prompt is shown, works while no key waits,
// and takes the extended keys, the wheel and left clicks; a text it gives replaces the line.
std::string InputItem(ScreenContext ui, std::string_view prompt, int maxLength = 255,
                      LineCompanion* companion = nullptr);

}  // namespace temprix
