/*
 * Draws text, boxes and lines with cairo onto PDF or SVG and passes the bytes to a sink as cairo
 * produces them. The constructor finds the two font faces, opens the surface and then the drawing
 * context; NextPage ends a page, and Finish must be the last call. Colour and font are state of
 * the context and stay until changed, so measuring and wrapping depend on the last Font call.
 * Cairo reports failures through a status, which Check turns into HostError.
 */
#include "core/pages/page_drawing.h"

#include <cairo-svg.h>

#include <cstdio>

#include "platform/host_error.h"

namespace temprix {

namespace {

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) {
    throw HostError(std::string("drawing the page: ") + cairo_status_to_string(status));
  }
}

// Cairo's write callback: closure is the address of the page's own sink_. The bytes belong to
// cairo and are lent for this call only, so a sink that keeps them has to copy them.
cairo_status_t HandOn(void* closure, const unsigned char* data, unsigned int length) {
  (*static_cast<DocumentSink*>(closure))(
      std::string_view(reinterpret_cast<const char*>(data), length));
  return CAIRO_STATUS_SUCCESS;
}

// The sans-serif face of the weight given: DejaVu Sans as Debian's fonts-dejavu-core
// installs it, else what fontconfig makes of "sans-serif". A configuration of our own,
// released when done, rather than fontconfig's shared one that is never freed.
CairoFontFace SansFace(FcConfig* config, int weight) {
  // The second family is tried only when the first yields no usable face.
  for (const char* family : {"DejaVu Sans", "sans-serif"}) {
    FontPattern wanted(FcPatternCreate());
    if (!wanted) break;
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, weight);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Fontconfig requires both substitutions before a match: the first applies the configuration's
    // rules, the second fills in what the pattern leaves open.
    FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    FontPattern font(FcFontMatch(config, wanted.get(), &result));
    if (!font) continue;
    CairoFontFace face(cairo_ft_font_face_create_for_pattern(font.get()));
    if (cairo_font_face_status(face.get()) == CAIRO_STATUS_SUCCESS) return face;
  }
  throw HostError("drawing the page: no sans-serif font found (install fonts-dejavu-core)");
}

}  // namespace

std::optional<DocumentFormat> DocumentFormatNamed(std::string_view name) {
  if (name == "pdf") return DocumentFormat::Pdf;
  if (name == "svg") return DocumentFormat::Svg;
  if (name == "html") return DocumentFormat::Html;
  if (name == "csv") return DocumentFormat::Csv;
  return std::nullopt;
}

std::string CssColor(const Rgb& c) {
  // Adding 0.5 before the cast rounds to the nearest step, so {0.94, 0.94, 0.97} gives "#f0f0f7".
  auto part = [](double v) { return static_cast<int>(v * 255.0 + 0.5); };
  char out[16];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", part(c.r) & 0xFF, part(c.g) & 0xFF,
                part(c.b) & 0xFF);
  return out;
}

DrawnPages::DrawnPages(DocumentFormat format, const Paper& paper, std::string_view title,
                       const DocumentSink& sink)
    : paper_(paper), sink_(sink) {
  {
    // Needed only while the two faces are looked up, and released at the end of this block.
    FontConfig config(FcInitLoadConfigAndFonts());
    if (!config) throw HostError("drawing the page: fontconfig cannot load its configuration");
    regular_ = SansFace(config.get(), FC_WEIGHT_REGULAR);
    bold_ = SansFace(config.get(), FC_WEIGHT_BOLD);
  }
  if (format == DocumentFormat::Svg) {
    // The surface keeps the address of sink_ and writes through it until it is finished, so this
    // object must not move in the meantime.
    surface_.reset(cairo_svg_surface_create_for_stream(HandOn, &sink_, paper.width, paper.height));
    Check(cairo_surface_status(surface_.get()));
    // Makes one unit a point, as on a PDF surface, so the same coordinates serve both.
    cairo_svg_surface_set_document_unit(surface_.get(), CAIRO_SVG_UNIT_PT);
  } else {
    surface_.reset(cairo_pdf_surface_create_for_stream(HandOn, &sink_, paper.width, paper.height));
    Check(cairo_surface_status(surface_.get()));
    std::string titleText(title);
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_TITLE, titleText.c_str());
    cairo_pdf_surface_set_metadata(surface_.get(), CAIRO_PDF_METADATA_CREATOR, "TEMPRIX");
  }
  cr_.reset(cairo_create(surface_.get()));
  Check(cairo_status(cr_.get()));
}

void DrawnPages::NextPage() {
  cairo_show_page(cr_.get());
  Check(cairo_status(cr_.get()));
}

void DrawnPages::Finish() {
  cairo_show_page(cr_.get());
  Check(cairo_status(cr_.get()));
  // The context is released before the surface is finished, so nothing can be drawn after this.
  // Finishing writes out what is left, which is why the surface's status is checked once more
  // afterwards.
  cr_.reset();
  cairo_surface_finish(surface_.get());
  Check(cairo_surface_status(surface_.get()));
}

void DrawnPages::Color(const Rgb& c) {
  cairo_set_source_rgb(cr_.get(), c.r, c.g, c.b);
}

void DrawnPages::Font(double size, bool bold) {
  cairo_set_font_face(cr_.get(), bold ? bold_.get() : regular_.get());
  cairo_set_font_size(cr_.get(), size);
}

double DrawnPages::TextWidth(std::string_view utf8) {
  std::string text(utf8);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr_.get(), text.c_str(), &extents);
  // The advance, not the inked width: it counts blanks at the ends and says where following text
  // would start.
  return extents.x_advance;
}

void DrawnPages::Text(double x, double y, std::string_view utf8) {
  std::string text(utf8);
  cairo_move_to(cr_.get(), x, y);
  cairo_show_text(cr_.get(), text.c_str());
}

// Here x is the right end of the text; the width is taken in the current font.
void DrawnPages::RightText(double x, double y, std::string_view utf8) {
  Text(x - TextWidth(utf8), y, utf8);
}

void DrawnPages::Rectangle(double x, double y, double width, double height, const Rgb& fill) {
  Color(fill);
  cairo_rectangle(cr_.get(), x, y, width, height);
  cairo_fill(cr_.get());
}

void DrawnPages::Line(double x1, double y1, double x2, double y2, const Rgb& color, double width) {
  Color(color);
  cairo_set_line_width(cr_.get(), width);
  cairo_move_to(cr_.get(), x1, y1);
  cairo_line_to(cr_.get(), x2, y2);
  cairo_stroke(cr_.get());
}

// Fills lines greedily, breaking only at blanks; runs of blanks count as one. A word wider than
// the width is not split but gets a line of its own, and empty text gives no lines.
std::vector<std::string> DrawnPages::Wrap(std::string_view utf8, double width) {
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < utf8.size()) {
    size_t end = utf8.find(' ', at);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view word = utf8.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
    // The test for an empty line lets a too-wide first word through without putting an empty line
    // before it.
    if (!line.empty() && TextWidth(longer) > width) {
      lines.push_back(line);
      line = std::string(word);
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace temprix
