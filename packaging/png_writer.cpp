/*
 * Builds a whole PNG in memory from an RGB picture and then writes it to disk. The rows are
 * gathered into one string and compressed by zlib, and Chunk frames the header, the pixels and the
 * end mark, using Put32 for PNG's big-endian numbers.
 */
#include "packaging/png_writer.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace temprix {

namespace {

void Put32(std::string& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

// The length counts the data alone, while the CRC covers the type and the data. type must hold at
// least four characters.
void Chunk(std::string& out, const char* type, const std::string& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  Put32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                              static_cast<uInt>(body.size()))));
}

}  // namespace

void WritePng(const std::filesystem::path& file, const RgbPicture& picture) {
  std::string raw;
  // A picture 48 wide has 144 bytes a row, 145 with the filter byte.
  const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
  for (int y = 0; y < picture.height; ++y) {
    raw += '\0';  // filter type None
    raw.append(reinterpret_cast<const char*>(picture.rgb.data()) + y * rowBytes, rowBytes);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("cannot compress the picture");
  }
  // compress2 replaced the upper bound in packedSize with the bytes really used.
  packed.resize(packedSize);

  std::string header;
  Put32(header, static_cast<std::uint32_t>(picture.width));
  Put32(header, static_cast<std::uint32_t>(picture.height));
  // The explicit length keeps the zero bytes, at which a C string would end.
  header +=
      std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace

  std::string png = "\x89PNG\r\n\x1a\n";
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", "");
  std::ofstream out(file, std::ios::binary);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace temprix
