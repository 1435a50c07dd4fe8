#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

namespace temprix {

// An 8-bit RGB picture, row by row.
struct RgbPicture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
};

// Writes the picture as a PNG file (one IDAT, no filtering). Throws std::runtime_error.
void WritePng(const std::filesystem::path& file, const RgbPicture& picture);

}  // namespace temprix
