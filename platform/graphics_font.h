#pragma once
#include <array>
#include <cstdint>

namespace temprix {

// One 8x8 character of the graphics mode: eight rows, top first, the leftmost pixel in
// the high bit.
using Glyph8x8 = std::array<std::uint8_t, 8>;

// The graphics mode's glyph of a character. The font holds the letters, digits and
// punctuation the programs print in this mode; any other character is drawn blank.
const Glyph8x8& GlyphOf(char ch);

}  // namespace temprix
