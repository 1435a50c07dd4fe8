#include "platform/pdf/report_font.h"

#include <array>

#include "platform/host_error.h"

namespace temprix {

namespace {

// Families tried in order; "monospace" is whatever the machine makes of it.
constexpr std::array<const char*, 4> kFamilies = {"DejaVu Sans Mono", "Liberation Mono",
                                                  "Noto Sans Mono", "monospace"};

// The characters the frames, bars and progress shades need beyond ASCII: double and single
// lines with their corners and joins, full block and the three shades.
constexpr std::array<FcChar32, 17> kNeeded = {0x2550, 0x2551, 0x2554, 0x2557, 0x255A, 0x255D,
                                              0x255F, 0x2562, 0x2500, 0x2502, 0x250C, 0x2510,
                                              0x2514, 0x2518, 0x2588, 0x2591, 0x2593};

std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

bool Suitable(FcPattern* font) {
  int spacing = 0;
  if (FcPatternGetInteger(font, FC_SPACING, 0, &spacing) != FcResultMatch || spacing != FC_MONO) {
    return false;
  }
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars) return false;
  for (FcChar32 c : kNeeded) {
    if (!FcCharSetHasChar(chars, c)) return false;
  }
  return !StringOf(font, FC_FILE).empty();
}

FontPattern Match(FcConfig* config, const char* family) {
  FontPattern wanted(FcPatternCreate());
  if (!wanted) return nullptr;
  FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(wanted.get(), FC_SPACING, FC_MONO);
  FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  return FontPattern(FcFontMatch(config, wanted.get(), &result));
}

}  // namespace

ReportFont FindReportFont() {
  // A configuration of our own, released when done, rather than fontconfig's shared one.
  FontConfig config(FcInitLoadConfigAndFonts());
  if (!config) throw HostError("PDF: fontconfig cannot load its configuration");
  for (const char* family : kFamilies) {
    FontPattern font = Match(config.get(), family);
    if (!font || !Suitable(font.get())) continue;
    CairoFontFace face(cairo_ft_font_face_create_for_pattern(font.get()));
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) continue;
    return {std::move(face), StringOf(font.get(), FC_FILE), StringOf(font.get(), FC_FAMILY)};
  }
  throw HostError(
      "PDF: no monospaced font with box-drawing characters found (install fonts-dejavu-core)");
}

}  // namespace temprix
