#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace temprix {

// The packed form of a file on the distribution disks: a fixed header, then the file's
// bytes as one zlib stream. The header carries what the expander needs to prove that the
// result is the file that was packed (its size and CRC-32) and whether it is a program.
//
//   offset  size  field
//        0     8  magic "TPX12M" 0x1A 0x00
//        8     1  format version (1)
//        9     1  flags: bit 0 set for a program file (unpacked with execute permission)
//       10     2  reserved, zero
//       12     8  size of the unpacked file, little-endian
//       20     4  CRC-32 of the unpacked file, little-endian
//       24     -  zlib stream
inline constexpr std::string_view kPackedMagic{"TPX12M\x1a\0", 8};
inline constexpr std::uint8_t kPackedVersion = 1;
inline constexpr std::size_t kPackedHeaderSize = 24;

struct UnpackedFile {
  std::string bytes;
  bool executable = false;
};

std::string PackBytes(std::string_view bytes, bool executable);

// True when the bytes start with the packed file's magic: the expander's sign that a file
// is its to unpack. Anything else is left alone.
bool LooksPacked(std::string_view bytes);

// Unpacks bytes for which LooksPacked holds. A damaged file (truncated, altered, of an
// unknown version, or not matching its size or CRC) throws HostError saying why.
UnpackedFile UnpackBytes(std::string_view packed);

}  // namespace temprix
