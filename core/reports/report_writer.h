#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace temprix {

// The conventions both reports are printed with: code page 437 text, every line ended by
// carriage return and line feed, a go-to-column that pads with blanks (and first ends the
// line when it already stands beyond the column), numbers as a blank, the digits and a
// blank, a blank line holding one blank, and a page ended by a line holding a form feed.
// Each line goes to the sink as soon as it ends, so what was printed before a failure stays
// printed.
class ReportWriter {
 public:
  using Sink = std::function<void(std::string_view)>;
  explicit ReportWriter(Sink sink) : sink_(std::move(sink)) {}

  // Columns are counted from 1.
  ReportWriter& Column(int column);
  ReportWriter& Text(std::string_view text);
  ReportWriter& Number(double value);
  void EndLine();
  void BlankLine();
  void FormFeed();

 private:
  Sink sink_;
  std::string line_;
};

}  // namespace temprix
