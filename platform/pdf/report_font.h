#pragma once
#include <string>

#include "platform/pdf/cairo_handles.h"

namespace temprix {

// The font the PDF pages are set in: monospaced, with the box-drawing and block characters
// the reports draw their frames and bars with, so that every character of a line takes one
// column and frame lines meet. Found through fontconfig (DejaVu Sans Mono first, as Debian's
// fonts-dejavu-core installs it).
struct ReportFont {
  CairoFontFace face;
  std::string file;    // the font file fontconfig chose
  std::string family;  // its family name
};

// Throws HostError naming what to install when no suitable font is found.
ReportFont FindReportFont();

}  // namespace temprix
