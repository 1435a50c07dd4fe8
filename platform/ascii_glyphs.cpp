#include "platform/ascii_glyphs.h"

#include <string_view>

namespace temprix {

namespace {

// Sixteen glyphs a line, codes 0 to 255.
constexpr std::string_view kAscii =
    " oo****.#o#?\?!!*"  // 0x00 smileys, card suits, bullets, music notes, sun
    "><|!PS_|^v><L-^v"   // 0x10 arrows and triangles, pilcrow, section sign
    " !\"#$%&'()*+,-./"
    "0123456789:;<=>?"
    "@ABCDEFGHIJKLMNO"
    "PQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmno"
    "pqrstuvwxyz{|}~^"  // 0x7F house
    "CueaaaaceeeiiiAA"  // 0x80
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"  // 0xA0
    "###|++++++|+++++"  // 0xB0 shades, then line joints
    "++++-++++++++=++"  // 0xC0
    "+++++++++++#####"  // 0xD0 joints, then the full and half blocks
    "aBGpSsutFOOd8fen"  // 0xE0 Greek letters and mathematics
    "=+><()/~o..vn2# ";

static_assert(kAscii.size() == 256);

}  // namespace

char Cp437ToAscii(std::uint8_t code) {
  return kAscii[code];
}

}  // namespace temprix
