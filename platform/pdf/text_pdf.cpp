#include "platform/pdf/text_pdf.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/host_error.h"
#include "platform/pdf/cairo_handles.h"
#include "platform/pdf/report_font.h"
#include "platform/print_devices.h"

namespace temprix {

namespace {

constexpr double kMargin = kPageMarginPoints;
// A printer's page: 66 lines at six lines an inch on eleven-inch paper, 80 columns wide.
constexpr size_t kPageLines = 66;
constexpr size_t kColumns = 80;

[[noreturn]] void Fail(cairo_status_t status) {
  throw HostError(std::string("PDF: ") + cairo_status_to_string(status));
}

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) Fail(status);
}

cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The font's measures at a size of one unit: how far it reaches above and below the baseline
// and how wide each column is.
struct UnitMetrics {
  double ascent = 0;
  double descent = 0;
  double advance = 0;
};

UnitMetrics MeasureFont(cairo_t* cr, cairo_font_face_t* face) {
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, 1.0);
  cairo_font_extents_t font{};
  cairo_font_extents(cr, &font);
  cairo_text_extents_t m{};
  cairo_text_extents(cr, "M", &m);
  Check(cairo_status(cr));
  if (font.ascent + font.descent <= 0 || m.x_advance <= 0) {
    throw HostError("PDF: the font reports no size");
  }
  return {font.ascent, font.descent, m.x_advance};
}

size_t CodePoints(const char* utf8, int bytes) {
  size_t n = 0;
  for (int i = 0; i < bytes; ++i) n += (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
  return n;
}

// One line with every character in its own column, whatever width the font gives a glyph,
// and the text kept with the glyphs so that the PDF's text reads back as the line.
void DrawLine(cairo_t* cr, const std::string& cp437, double left, double baseline, double cell) {
  std::string_view trimmed = cp437;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  if (trimmed.empty()) return;
  std::string utf8 = Cp437ToUtf8(trimmed);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  cairo_glyph_t* rawGlyphs = nullptr;
  cairo_text_cluster_t* rawClusters = nullptr;
  int glyphCount = 0, clusterCount = 0;
  cairo_text_cluster_flags_t flags{};
  cairo_status_t status = cairo_scaled_font_text_to_glyphs(
      font, left, baseline, utf8.data(), static_cast<int>(utf8.size()), &rawGlyphs, &glyphCount,
      &rawClusters, &clusterCount, &flags);
  CairoGlyphs glyphs(rawGlyphs);
  CairoClusters clusters(rawClusters);
  Check(status);
  size_t column = 0;
  int glyph = 0;
  const char* text = utf8.data();
  for (int c = 0; c < clusterCount; ++c) {
    for (int g = 0; g < clusters.get()[c].num_glyphs && glyph < glyphCount; ++g, ++glyph) {
      glyphs.get()[glyph].x = left + static_cast<double>(column) * cell;
      glyphs.get()[glyph].y = baseline;
    }
    column += CodePoints(text, clusters.get()[c].num_bytes);
    text += clusters.get()[c].num_bytes;
  }
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.get(), glyphCount,
                         clusters.get(), clusterCount, flags);
}

}  // namespace

std::vector<TextPage> SplitPages(std::string_view text) {
  std::vector<TextPage> pages;
  TextPage page;
  std::string line;
  bool lineOpen = false;  // something stands on the line since the last line end
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      page.push_back(std::move(line));
      line.clear();
      lineOpen = false;
    } else if (c == '\f') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) page.push_back(std::move(line));
      line.clear();
      lineOpen = false;
      pages.push_back(std::move(page));
      page.clear();
      // The line end of the form-feed line belongs to it, not to the next page.
      if (text.substr(i + 1, 2) == "\r\n") {
        i += 2;
      } else if (text.substr(i + 1, 1) == "\n") {
        i += 1;
      }
    } else {
      line.push_back(c);
      lineOpen = true;
    }
  }
  if (lineOpen) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    page.push_back(std::move(line));
  }
  if (!page.empty()) pages.push_back(std::move(page));
  return pages;
}

size_t ColumnsOf(const std::vector<TextPage>& pages) {
  size_t columns = kColumns;
  for (const TextPage& page : pages) {
    for (const std::string& line : page) {
      size_t used = line.find_last_not_of(' ');
      if (used != std::string::npos) columns = std::max(columns, used + 1);
    }
  }
  return columns;
}

std::string RenderTextPdf(std::string_view cp437Text, const Paper& paper, std::string_view title) {
  std::vector<TextPage> pages = SplitPages(cp437Text);
  // A report with nothing in it still makes a document, of one empty page.
  if (pages.empty()) pages.emplace_back();
  ReportFont font = FindReportFont();

  std::string pdf;
  CairoSurface surface(
      cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, paper.width, paper.height));
  Check(cairo_surface_status(surface.get()));
  std::string titleText(title);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, titleText.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "TEMPRIX");
  CairoContext cr(cairo_create(surface.get()));
  Check(cairo_status(cr.get()));

  const UnitMetrics unit = MeasureFont(cr.get(), font.face.get());
  const double cell = (paper.width - 2 * kMargin) / static_cast<double>(ColumnsOf(pages));
  const double width = cell / unit.advance;
  for (const TextPage& page : pages) {
    const double pitch =
        (paper.height - 2 * kMargin) / static_cast<double>(std::max(kPageLines, page.size()));
    // As tall as the pitch: box lines and blocks then reach from one line to the next.
    const double height = pitch / (unit.ascent + unit.descent);
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, width, 0, 0, height, 0, 0);
    cairo_set_font_face(cr.get(), font.face.get());
    cairo_set_font_matrix(cr.get(), &matrix);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    for (size_t i = 0; i < page.size(); ++i) {
      double baseline = kMargin + static_cast<double>(i) * pitch + unit.ascent * height;
      DrawLine(cr.get(), page[i], kMargin, baseline, cell);
    }
    cairo_show_page(cr.get());
    Check(cairo_status(cr.get()));
  }
  cr.reset();
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()));
  return pdf;
}

}  // namespace temprix
