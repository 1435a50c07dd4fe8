/*
 * Turns a palette image into sixel text through libsixel, or, in a build without it, reports no
 * encoder and returns an empty string. The encoder hands its output over in pieces, which Append
 * gathers in one string; the two holders release the library's objects on every return.
 */
#include "platform/sixel_image.h"

#if TEMPRIX_HAVE_SIXEL
#include <sixel.h>
#endif

namespace temprix {

#if TEMPRIX_HAVE_SIXEL

namespace {

int Append(char* data, int size, void* priv) {
  static_cast<std::string*>(priv)->append(data, static_cast<std::size_t>(size));
  return 0;
}

// The encoder's objects are reference counted; these hold one reference each.
struct OutputRef {
  sixel_output_t* p = nullptr;
  ~OutputRef() {
    if (p) sixel_output_unref(p);
  }
};
struct DitherRef {
  sixel_dither_t* p = nullptr;
  ~DitherRef() {
    if (p) sixel_dither_unref(p);
  }
};

}  // namespace

bool SixelEncoderAvailable() {
  return true;
}

std::string EncodeSixel(const IndexedImage& image) {
  std::string out;
  OutputRef output;
  DitherRef dither;
  if (SIXEL_FAILED(sixel_output_new(&output.p, Append, &out, nullptr))) return {};
  sixel_output_set_8bit_availability(output.p, 0);
  if (SIXEL_FAILED(sixel_dither_new(&dither.p, static_cast<int>(image.palette.size()), nullptr))) {
    return {};
  }
  // The picture is already in palette form: no quantizing, no dithering.
  unsigned char palette[3 * 4];
  // The buffer has room for four colours of three bytes each, so the palette may hold at most four
  // entries.
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    palette[3 * i] = image.palette[i].r;
    palette[3 * i + 1] = image.palette[i].g;
    palette[3 * i + 2] = image.palette[i].b;
  }
  sixel_dither_set_palette(dither.p, palette);
  sixel_dither_set_pixelformat(dither.p, SIXEL_PIXELFORMAT_PAL8);
  sixel_dither_set_diffusion_type(dither.p, SIXEL_DIFFUSE_NONE);
  // The encoder takes a pointer to writable bytes, so it gets a copy and the caller's image stays
  // untouched.
  std::vector<unsigned char> pixels(image.pixels.begin(), image.pixels.end());
  // On failure the pieces gathered so far are dropped, so no partial sequence is returned.
  if (SIXEL_FAILED(sixel_encode(pixels.data(), image.width, image.height, 8, dither.p, output.p))) {
    return {};
  }
  return out;
}

#else

bool SixelEncoderAvailable() {
  return false;
}
std::string EncodeSixel(const IndexedImage&) {
  return {};
}

#endif

}  // namespace temprix
