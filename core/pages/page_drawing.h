#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/cairo_handles.h"
#include "platform/pdf/paper.h"

namespace temprix {

// Where a document's bytes go, piece by piece as they are made.
using DocumentSink = std::function<void(std::string_view)>;

// The forms the reader-facing documents (the profile, the group overview) are made in.
enum class DocumentFormat { Pdf, Svg, Html, Csv };

// "pdf", "svg", "html" or "csv"; nothing for another name.
std::optional<DocumentFormat> DocumentFormatNamed(std::string_view name);

// An RGB colour, each part 0 to 1.
struct Rgb {
  double r, g, b;
};

// The package's colours, as its screens show them (the DOS palette): the strengths' bars
// dark blue, the weaknesses' cyan, so that in grey they stay far apart.
inline constexpr Rgb kStrengthColor{0.0, 0.0, 0.667};
inline constexpr Rgb kWeaknessColor{0.0, 0.667, 0.667};
inline constexpr Rgb kTextColor{0.1, 0.1, 0.12};
inline constexpr Rgb kQuietColor{0.38, 0.38, 0.42};
inline constexpr Rgb kRuleColor{0.75, 0.75, 0.78};

// "#0000aa" for a colour, as HTML and CSS write it.
std::string CssColor(const Rgb& color);

// Pages drawn with cairo into a PDF or an SVG (one page; an SVG takes the first), their
// bytes handed to the sink as cairo makes them. Text is set in DejaVu Sans (or the
// machine's sans-serif) found through fontconfig, embedded. Errors throw HostError.
class DrawnPages {
 public:
  DrawnPages(DocumentFormat format, const Paper& paper, std::string_view title,
             const DocumentSink& sink);
  DrawnPages(const DrawnPages&) = delete;
  DrawnPages& operator=(const DrawnPages&) = delete;

  cairo_t* Context() const { return cr_.get(); }
  const Paper& PaperSize() const { return paper_; }
  // Ends the page and begins another.
  void NextPage();
  // Ends the last page and the document; the sink has every byte after it.
  void Finish();

  void Color(const Rgb& color);
  void Font(double size, bool bold);
  double TextWidth(std::string_view utf8);
  // A line of text with its baseline at y; right-aligned ends at x.
  void Text(double x, double y, std::string_view utf8);
  void RightText(double x, double y, std::string_view utf8);
  void Rectangle(double x, double y, double width, double height, const Rgb& fill);
  void Line(double x1, double y1, double x2, double y2, const Rgb& color, double width);
  // The words of the text broken into lines no wider than width in the current font.
  std::vector<std::string> Wrap(std::string_view utf8, double width);

 private:
  Paper paper_;
  DocumentSink sink_;
  // Before the surface and the context, so that they are gone before the faces go.
  CairoFontFace regular_;
  CairoFontFace bold_;
  CairoSurface surface_;
  CairoContext cr_;
};

}  // namespace temprix
