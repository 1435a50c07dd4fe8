/*
 * Writes an indexed image as an RGB PNG file for the tests. The pixels are turned into rows of
 * palette colours, compressed in one go with zlib and wrapped in chunks that carry their length
 * and checksum. A failed compression or write is thrown as a runtime error.
 */
#include "tests/support/png_file.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace temprix::testing {

namespace {

void AppendBigEndian(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void AppendChunk(std::string& out, const char* type, const std::string& data) {
  AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so these two are joined first
  // and the length is written apart.
  std::string body = std::string(type, 4) + data;
  out += body;
  auto crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

void WritePng(const std::filesystem::path& path, const IndexedImage& image) {
  // Each row: filter type 0, then the pixels' RGB.
  std::vector<Bytef> raw;
  raw.reserve(static_cast<std::size_t>(image.height * (1 + 3 * image.width)));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      // The mask keeps the index between 0 and 3, so a pixel of 5 would take colour 1.
      Rgb c = image.palette[static_cast<std::size_t>(image.At(x, y) & 3)];
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  // compressBound gives the largest size the result can need. compress2 then sets packedSize to
  // the real one, and the resize below cuts off the unused tail.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, raw.data(),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("PNG compression failed");
  }
  packed.resize(packedSize);

  std::string header;
  AppendBigEndian(header, static_cast<std::uint32_t>(image.width));
  AppendBigEndian(header, static_cast<std::uint32_t>(image.height));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no interlace

  std::string png = "\x89PNG\r\n\x1a\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", {});
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << png;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path PictureDir() {
  return std::filesystem::path(TEMPRIX_BIN_DIR).parent_path() / "pictures";
}

}  // namespace temprix::testing
