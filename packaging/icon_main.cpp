// temprix_icon: the desktop icon, drawn by the title screen's own logo code, as a square PNG.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "packaging/png_writer.h"
#include "platform/graphics.h"
#include "platform/vga_palette.h"
#include "screens/title/title_logo.h"

namespace {

using temprix::Graphics;

// The title screen's colours: blue ground, the second palette.
constexpr int kBlue = 1;
constexpr int kSecondPalette = 1;
// The 320x200 mode's pixels stood 6 high to 5 wide on the screen; the icon keeps that shape.
constexpr double kPixelHeight = 1.2;
// Room around the logo, as a share of the icon's side.
constexpr double kMargin = 0.08;

struct Bounds {
  int left = Graphics::kWidth, top = Graphics::kHeight, right = -1, bottom = -1;
};

Bounds InkBounds(const Graphics& g) {
  Bounds b;
  for (int y = 0; y < Graphics::kHeight; ++y)
    for (int x = 0; x < Graphics::kWidth; ++x)
      if (g.PixelAt(x, y) != 0) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

// Each icon pixel is the average colour of the part of the screen it covers (sampled on a
// grid), so the thin outlines stay visible at 48 pixels instead of dropping out.
temprix::RgbPicture DrawIcon(const Graphics& g, int side) {
  Bounds b = InkBounds(g);
  double inkWidth = b.right - b.left + 1;
  double inkHeight = (b.bottom - b.top + 1) * kPixelHeight;
  double span = std::max(inkWidth, inkHeight) / (1 - 2 * kMargin);  // screen units per side
  double originX = b.left + inkWidth / 2 - span / 2;
  double originY = (b.top * kPixelHeight + inkHeight / 2) - span / 2;
  constexpr int kSamples = 4;

  temprix::RgbPicture picture{side, side, {}};
  picture.rgb.resize(static_cast<std::size_t>(side) * side * 3);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      int sum[3] = {0, 0, 0};
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          double px = originX + (x + (sx + 0.5) / kSamples) * span / side;
          double py = (originY + (y + (sy + 0.5) / kSamples) * span / side) / kPixelHeight;
          int value = g.PixelAt(static_cast<int>(px), static_cast<int>(py));
          temprix::Rgb c = temprix::VgaColor(g.VgaColorOf(value));
          sum[0] += c.r;
          sum[1] += c.g;
          sum[2] += c.b;
        }
      }
      for (int k = 0; k < 3; ++k) {
        picture.rgb[(static_cast<std::size_t>(y) * side + x) * 3 + k] =
            static_cast<std::uint8_t>(sum[k] / (kSamples * kSamples));
      }
    }
  }
  return picture;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: temprix_icon SIDE FILE.png\n", stderr);
    return 2;
  }
  try {
    int side = std::stoi(argv[1]);
    if (side < 16 || side > 1024) throw std::out_of_range("side");
    Graphics g;
    g.SetColors(kBlue, kSecondPalette);
    for (Graphics::Point corner : temprix::LogoCorners()) temprix::DrawLogoPass(g, corner);
    temprix::WritePng(argv[2], DrawIcon(g, side));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "temprix_icon: %s\n", e.what());
    return 1;
  }
  return 0;
}
