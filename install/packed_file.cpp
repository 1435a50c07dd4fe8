/*
 * Turns a file's bytes into the packed form and back, wholly in memory. PackBytes writes the
 * header and then the zlib stream; UnpackBytes checks the header, inflates the rest and returns a
 * result only when the stream's end, the size and the CRC all agree. Both sides fix the header's
 * offsets by hand, so a change of layout has to be made in both. Failures leave as HostError, and
 * the zlib state is released on that path too.
 */
#include "install/packed_file.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "platform/host_error.h"

namespace temprix {

namespace {

constexpr std::uint8_t kExecutableFlag = 0x01;
// Inflating works in steps of this size so that a header claiming a huge size cannot make
// the expander reserve memory the stream never fills.
constexpr std::size_t kInflateStep = 1 << 20;

void PutLittleEndian(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Starts at the highest byte and shifts the others in below it: bytes 02 01 give 1, then 0x0102,
// which is 258. Indexing is unchecked, so the caller must first know that the field lies within
// the input.
std::uint64_t GetLittleEndian(std::string_view in, std::size_t at, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]);
  }
  return value;
}

// zlib takes lengths as uInt, so longer input goes through in chunks, each continuing from the
// previous crc. Empty input skips the loop and gives 0.
std::uint32_t Crc32(std::string_view bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  std::size_t left = bytes.size();
  while (left > 0) {
    uInt chunk = static_cast<uInt>(std::min<std::size_t>(left, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, data, chunk);
    data += chunk;
    left -= chunk;
  }
  return static_cast<std::uint32_t>(crc);
}

// Owns a zlib stream for one use.
class Inflater {
 public:
  Inflater() {
    // When this throws, the destructor does not run, so inflateEnd is only called on a stream that
    // started.
    if (inflateInit(&stream_) != Z_OK) throw HostError("expander: zlib would not start");
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  ~Inflater() { inflateEnd(&stream_); }
  z_stream& Stream() { return stream_; }

 private:
  // The braces zero the struct: zlib reads the allocator fields during init, and null there
  // selects its own allocator.
  z_stream stream_{};
};

class Deflater {
 public:
  Deflater() {
    if (deflateInit(&stream_, Z_BEST_COMPRESSION) != Z_OK) {
      throw HostError("packer: zlib would not start");
    }
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;
  ~Deflater() { deflateEnd(&stream_); }
  z_stream& Stream() { return stream_; }

 private:
  z_stream stream_{};
};

}  // namespace

std::string PackBytes(std::string_view bytes, bool executable) {
  std::string out(kPackedMagic);
  out.push_back(static_cast<char>(kPackedVersion));
  out.push_back(static_cast<char>(executable ? kExecutableFlag : 0));
  // The two reserved bytes put the size at offset 12, where UnpackBytes reads it.
  PutLittleEndian(out, 0, 2);
  PutLittleEndian(out, bytes.size(), 8);
  PutLittleEndian(out, Crc32(bytes), 4);

  Deflater deflater;
  z_stream& z = deflater.Stream();
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  std::size_t inputLeft = bytes.size();
  char buffer[1 << 16];
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    // avail_in is a uInt, so input is handed over in pieces of at most 1 GiB. zlib advances
    // next_in itself, which is why only the count is refilled.
    if (z.avail_in == 0 && inputLeft > 0) {
      z.avail_in = static_cast<uInt>(std::min<std::size_t>(inputLeft, 1u << 30));
      inputLeft -= z.avail_in;
    }
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    // Z_FINISH applies as soon as the last piece has been handed over, for a small or empty file
    // on the first call, and is repeated until zlib reports the stream's end.
    status = deflate(&z, inputLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
      throw HostError("packer: zlib failed");
    }
    // avail_out is the unused part of the buffer: with 65000 left of 65536, 536 bytes are
    // appended.
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  return out;
}

bool LooksPacked(std::string_view bytes) {
  return bytes.starts_with(kPackedMagic);
}

UnpackedFile UnpackBytes(std::string_view packed) {
  if (!LooksPacked(packed)) throw HostError("not a packed file");
  // Has to precede the field reads below, since the magic alone proves just 8 of the 24 header
  // bytes.
  if (packed.size() < kPackedHeaderSize) throw HostError("packed file is truncated");
  if (static_cast<std::uint8_t>(packed[8]) != kPackedVersion) {
    throw HostError("packed file of an unknown version");
  }
  std::uint8_t flags = static_cast<std::uint8_t>(packed[9]);
  std::uint64_t size = GetLittleEndian(packed, 12, 8);
  std::uint32_t crc = static_cast<std::uint32_t>(GetLittleEndian(packed, 20, 4));
  // Keeps size + 1 in the loop from wrapping round and lets the size fit a std::size_t.
  if (size > std::numeric_limits<std::size_t>::max() / 2) {
    throw HostError("packed file claims an impossible size");
  }

  UnpackedFile result;
  result.executable = (flags & kExecutableFlag) != 0;
  Inflater inflater;
  z_stream& z = inflater.Stream();
  std::string_view stream = packed.substr(kPackedHeaderSize);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
  std::size_t inputLeft = stream.size();
  int status = Z_OK;
  while (status != Z_STREAM_END) {
    if (z.avail_in == 0) {
      if (inputLeft == 0) throw HostError("packed file is truncated");
      z.avail_in = static_cast<uInt>(std::min<std::size_t>(inputLeft, 1u << 30));
      inputLeft -= z.avail_in;
    }
    // The length check ending each pass keeps have at or below size, so room is at least 1. For a
    // size of 10 the first room is 11; once 10 bytes are out it is 1.
    std::size_t have = result.bytes.size();
    // One byte beyond the declared size is room enough to notice a stream that runs long.
    std::size_t room =
        static_cast<std::size_t>(std::min<std::uint64_t>(size + 1 - have, kInflateStep));
    result.bytes.resize(have + room);
    // Set afresh on each pass because the resize may have moved the string's storage.
    z.next_out = reinterpret_cast<Bytef*>(result.bytes.data() + have);
    z.avail_out = static_cast<uInt>(room);
    status = inflate(&z, Z_NO_FLUSH);
    result.bytes.resize(have + room - z.avail_out);
    // Z_BUF_ERROR is not listed: it only means no progress was possible, and the next pass
    // supplies more input or reports truncation.
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR ||
        status == Z_STREAM_ERROR) {
      throw HostError("packed file is damaged");
    }
    if (result.bytes.size() > size) throw HostError("packed file is longer than its header says");
  }
  // Leftovers can sit in two places: handed to zlib but unused, or not yet handed over.
  if (z.avail_in != 0 || inputLeft != 0) throw HostError("packed file has bytes after its end");
  if (result.bytes.size() != size) throw HostError("packed file is shorter than its header says");
  if (Crc32(result.bytes) != crc) throw HostError("packed file fails its CRC check");
  return result;
}

}  // namespace temprix
