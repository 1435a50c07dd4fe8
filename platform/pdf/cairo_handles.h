#pragma once
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>

namespace temprix {

// Owning handles for the cairo and fontconfig objects the PDF pages are made with: each one
// is released by its library's own function when the handle goes out of scope.
template <auto Release>
struct ReleasedBy {
  template <typename T>
  void operator()(T* object) const {
    if (object) Release(object);
  }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, ReleasedBy<cairo_surface_destroy>>;
using CairoContext = std::unique_ptr<cairo_t, ReleasedBy<cairo_destroy>>;
using CairoFontFace = std::unique_ptr<cairo_font_face_t, ReleasedBy<cairo_font_face_destroy>>;
using CairoScaledFont = std::unique_ptr<cairo_scaled_font_t, ReleasedBy<cairo_scaled_font_destroy>>;
using CairoFontOptions =
    std::unique_ptr<cairo_font_options_t, ReleasedBy<cairo_font_options_destroy>>;
using CairoGlyphs = std::unique_ptr<cairo_glyph_t, ReleasedBy<cairo_glyph_free>>;
using CairoClusters = std::unique_ptr<cairo_text_cluster_t, ReleasedBy<cairo_text_cluster_free>>;
using FontConfig = std::unique_ptr<FcConfig, ReleasedBy<FcConfigDestroy>>;
using FontPattern = std::unique_ptr<FcPattern, ReleasedBy<FcPatternDestroy>>;

}  // namespace temprix
