#pragma once
#include <cstdint>

namespace temprix {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The sixteen colours of the VGA text mode, by attribute number (0 black ... 15 white).
Rgb VgaColor(int index);

// The xterm-256 colour (16..255, the fixed cube and grey ramp) nearest to a colour; the
// first sixteen are left out since every terminal theme redefines them.
int NearestXterm256(Rgb color);
// The same for a VGA colour by attribute number.
int NearestXterm256OfVga(int index);

// The ANSI colour number 0..7 (red is 1, blue 4) of a VGA colour, and whether it is one of
// the bright eight (VGA numbers blue 1 and red 4 in the other bit order).
int AnsiColor(int vgaIndex);
inline bool IsBright(int vgaIndex) {
  return (vgaIndex & 8) != 0;
}

}  // namespace temprix
