#pragma once
#include <array>

#include "platform/graphics.h"

namespace temprix {

// The logo of the title screen: eleven passes of an outlined box and the wordmark.
inline constexpr int kLogoBoxWidth = 105;
inline constexpr int kLogoBoxHeight = 30;
// The wordmark stays within this many pixels right of the box's left edge.
inline constexpr int kWordmarkReach = 210;
inline constexpr int kLogoPasses = 11;

// Top-left corners of the passes, in drawing order: ten climbing three pixels at a time
// into a ribbed block, the last standing clear above it.
std::array<Graphics::Point, kLogoPasses> LogoCorners();

// One pass: the box's outline, then the wordmark drawn from its top-left corner, all in
// colour 3. Nothing is erased.
void DrawLogoPass(Graphics& g, Graphics::Point corner);

}  // namespace temprix
