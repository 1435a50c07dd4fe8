#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "platform/host.h"

namespace temprix {

// What Esc does in a line entry.
enum class EscInEntry { Clears, Cancels };

// A line of text typed into a box at the cursor, each character echoed where it goes: at
// most `width` characters (more are not taken); Backspace takes one back, Enter ends it.
// Keyboard only. Nothing when Esc cancels.
std::optional<std::string> ReadLineEntry(Host& host, std::size_t width, EscInEntry esc);

}  // namespace temprix
