#pragma once
#include <string>

#include "platform/graphics_image.h"

namespace temprix {

// Whether this build has a sixel encoder (libsixel).
bool SixelEncoderAvailable();

// The image as one sixel sequence (DCS ... ST) in 7-bit controls; empty when the build
// has no encoder or the encoder failed.
std::string EncodeSixel(const IndexedImage& image);

}  // namespace temprix
