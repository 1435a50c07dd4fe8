/*
 * Holds the sixteen VGA colours and translates them for terminals, either to the nearest xterm-256
 * entry or to an ANSI number. The search compares a colour with entries 16 to 255; for the VGA
 * colours its results are kept in a table, so a lookup costs one array access.
 */
#include "platform/vga_palette.h"

#include <array>

namespace temprix {

namespace {

constexpr std::array<Rgb, 16> kVga = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// Takes 16 to 255 only; a lower index would reach outside the level table. Example: 130 gives i =
// 114, so levels 3, 1 and 0, which is 175, 95, 0.
constexpr Rgb Xterm256(int index) {
  if (index >= 232) {
    auto v = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {v, v, v};
  }
  int i = index - 16;
  return {static_cast<std::uint8_t>(kCubeLevels[i / 36]),
          static_cast<std::uint8_t>(kCubeLevels[i / 6 % 6]),
          static_cast<std::uint8_t>(kCubeLevels[i % 6])};
}

// The squared distance orders colours as the true one would, without a root; its maximum, 3 * 255
// * 255 = 195075, fits an int.
constexpr int Distance(Rgb a, Rgb b) {
  int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

constexpr int Nearest(Rgb color) {
  int best = 16;
  int bestDistance = Distance(color, Xterm256(16));
  for (int i = 17; i < 256; ++i) {
    int d = Distance(color, Xterm256(i));
    // On a tie the lower index stays. Grey 85, 85, 85 ends at 240, whose 88, 88, 88 is at distance
    // 27.
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

// Searched while compiling: every screen and title picture asks for these at start-up.
constexpr std::array<int, 16> kNearestOfVga = [] {
  std::array<int, 16> nearest{};
  for (std::size_t i = 0; i < kVga.size(); ++i) nearest[i] = Nearest(kVga[i]);
  return nearest;
}();

}  // namespace

Rgb VgaColor(int index) {
  // The mask keeps the index in range, so a blinking colour such as 20 gives colour 4.
  return kVga[static_cast<std::size_t>(index & 15)];
}

int NearestXterm256(Rgb color) {
  return Nearest(color);
}

int NearestXterm256OfVga(int index) {
  return kNearestOfVga[static_cast<std::size_t>(index & 15)];
}

int AnsiColor(int vgaIndex) {
  // VGA counts blue as bit 0 and red as bit 2; ANSI the other way round.
  int v = vgaIndex & 7;
  // Bits 0 and 2 change places and bit 1 stays: 4 becomes 1, and 3 becomes 6.
  return ((v & 1) << 2) | (v & 2) | ((v & 4) >> 2);
}

}  // namespace temprix
