/*
 * Gathers text into one pending line and passes it to the sink when the line ends.
 */
#include "core/reports/report_writer.h"

#include "core/config/number_format.h"

namespace temprix {

// Column(22) pads to 21 characters; a line already 21 long stays, one of 22 is ended first.
ReportWriter& ReportWriter::Column(int column) {
  size_t target = column > 1 ? static_cast<size_t>(column - 1) : 0;
  if (line_.size() > target) EndLine();
  line_.resize(target, ' ');
  return *this;
}

ReportWriter& ReportWriter::Text(std::string_view text) {
  line_ += text;
  return *this;
}

ReportWriter& ReportWriter::Number(double value) {
  return Text(FormatNumber(value));
}

void ReportWriter::EndLine() {
  std::string line = std::move(line_);
  // Cleared before the sink runs, so a throwing sink leaves no old text behind.
  line_.clear();
  line += "\r\n";
  sink_(line);
}

void ReportWriter::BlankLine() {
  Text(" ");
  EndLine();
}

void ReportWriter::FormFeed() {
  Text("\f");
  EndLine();
}

}  // namespace temprix
