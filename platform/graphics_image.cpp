/*
 * Enlarges the screen into an indexed image by repeating pixels, without blending.
 */
#include "platform/graphics_image.h"

#include <algorithm>

namespace temprix {

IndexedImage ScaledImage(const Graphics& g, int scale) {
  scale = std::max(scale, 1);
  IndexedImage image;
  image.width = Graphics::kWidth * scale;
  image.height = Graphics::kHeight * 6 / 5 * scale;
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  for (int v = 0; v < 4; ++v)
    image.palette[static_cast<std::size_t>(v)] = VgaColor(g.VgaColorOf(v));
  for (int y = 0; y < image.height; ++y) {
    // At scale 1, image rows 0 to 5 read source rows 0, 0, 1, 2, 3, 4: each five source rows fill
    // six, the first twice.
    int sourceY = y * Graphics::kHeight / image.height;
    for (int x = 0; x < image.width; ++x) {
      image.pixels[static_cast<std::size_t>(y * image.width + x)] =
          static_cast<std::uint8_t>(g.PixelAt(x / scale, sourceY));
    }
  }
  return image;
}

}  // namespace temprix
