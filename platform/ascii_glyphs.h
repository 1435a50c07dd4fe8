#pragma once
#include <cstdint>

namespace temprix {

// A printable ASCII stand-in for every code-page-437 glyph, for terminals that cannot show
// the line and block characters: double lines as '=', single ones as '-' and '|', corners
// and joints as '+', shades and blocks as '#', accented letters without their accents.
char Cp437ToAscii(std::uint8_t code);

}  // namespace temprix
