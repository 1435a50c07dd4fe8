#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/vga_palette.h"

namespace temprix {

// A picture of the graphics mode ready for an image format: pixel values 0-3 row by row
// and the colour of each value.
struct IndexedImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::array<Rgb, 4> palette{};

  int At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// The 320x200 mode filled a 4:3 screen, so its pixels were higher than wide (6 to 5).
// The image keeps that shape: each pixel `scale` pixels wide and 1.2 x `scale` high
// (320 x 240 at scale 1).
IndexedImage ScaledImage(const Graphics& g, int scale);

}  // namespace temprix
