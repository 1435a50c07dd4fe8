#pragma once
#include <filesystem>

#include "platform/graphics_image.h"

namespace temprix::testing {

// Writes the image as an 8-bit RGB PNG, for a person to look at what a test drew.
void WritePng(const std::filesystem::path& path, const IndexedImage& image);

// Where tests leave such pictures: a "pictures" folder beside the build's bin folder.
std::filesystem::path PictureDir();

}  // namespace temprix::testing
