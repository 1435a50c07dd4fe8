#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "viewer/text_mode_reader.h"

namespace temprix {

// The document as display lines: every line at most kDisplayWidth characters, at most
// kMaxLines of them.
class Document {
 public:
  static constexpr std::size_t kMaxLines = 16249;
  static constexpr std::size_t kDisplayWidth = 79;

  // Sets aside room for every line up front, as the viewer does before it shows anything;
  // throws std::bad_alloc when that room cannot be had.
  Document();

  // Reads the rest of the file into display lines: a line longer than the display width is
  // cut into pieces of that width and a rest, and a line end that arrives as a piece of its
  // own (after a line of exactly the width) makes an empty line. Loading stops quietly at the
  // line limit or when memory runs out; the lines read so far are kept.
  void Load(TextModeReader& text);

  std::size_t LineCount() const { return lines_.size(); }
  const std::string& Line(std::size_t index) const { return lines_[index]; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace temprix
