#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/pdf/paper.h"

namespace temprix {

// One printed page: its lines in code page 437, one byte a column, line ends removed.
using TextPage = std::vector<std::string>;

// The pages printed text makes on a printer: lines end with carriage return and line feed
// (a lone line feed too), and a form feed ends a page. What follows the last form feed makes
// a page only when it holds more than the line end after the form feed.
std::vector<TextPage> SplitPages(std::string_view cp437Text);

// The columns the text is set to: 80, or the widest line when one is wider, so that every
// line fits the paper's width.
size_t ColumnsOf(const std::vector<TextPage>& pages);

// The text as a PDF, one PDF page per printed page, set in a monospaced font (embedded) whose
// columns fill the paper's width between its margins; lines stand at the pitch of 66 lines a
// page, closer on a page that holds more, and each character is drawn as tall as that pitch
// so frame lines and bars meet from line to line. title goes into the document's metadata.
// Throws HostError when the font cannot be found or cairo fails.
std::string RenderTextPdf(std::string_view cp437Text, const Paper& paper, std::string_view title);

}  // namespace temprix
