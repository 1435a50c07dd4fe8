#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/text_mode_reader.h"

namespace temprix {

// The document as display lines: every line at most kDisplayWidth characters, at most
// kMaxLines of them, each character one code-page-437 byte.
//
// A document that is valid UTF-8 and holds characters beyond ASCII is read as UTF-8 (its
// byte-order mark skipped), each character as its glyph; any other document byte by byte as
// code page 437. Nothing tells the two apart before the whole text has been seen, so the
// reading starts as UTF-8, which reads plain ASCII the same way, and begins again as code
// page 437 at the first bytes that are not UTF-8.
class Document {
 public:
  // What the five digits of the status line's line number show.
  static constexpr std::size_t kMaxLines = 99999;
  static constexpr std::size_t kDisplayWidth = 79;

  // Sets aside the line table up front, as the viewer does before it shows anything; throws
  // std::bad_alloc when that room cannot be had.
  Document();

  // Reads the rest of the file into display lines: a line longer than the display width is
  // cut into pieces of that width and a rest, and a line end that arrives as a piece of its
  // own (after a line of exactly the width) makes an empty line. Loading stops quietly at the
  // line limit or when memory runs out; the lines read so far are kept. sizeHint, the file's
  // size when known, lets the text be stored without growing.
  //
  // untilLines pauses the loading once that many lines are in (so the first page can be
  // shown while the rest loads); a later call goes on from there. When the reading begins
  // again as code page 437 the lines so far are replaced.
  void Load(TextModeReader& text, std::size_t sizeHint = 0, std::size_t untilLines = kMaxLines);
  // Whether loading has stopped for good: end of file, line limit or no memory.
  bool Complete() const { return complete_; }
  // Whether the document goes on past the line limit (what follows it is not kept).
  bool Cut() const { return cut_; }

  std::size_t LineCount() const { return ends_.size() - 1; }
  std::string_view Line(std::size_t index) const {
    return std::string_view(text_).substr(ends_[index], ends_[index + 1] - ends_[index]);
  }

 private:
  enum class Reading { NotStarted, Utf8, Cp437 };

  // Ends the line being read.
  void EndLine() { ends_.push_back(static_cast<std::uint32_t>(text_.size())); }
  // The piece from `start` on is not UTF-8: the whole document is code page 437.
  void ReadAsCp437(TextModeReader& text, std::size_t start);

  // All lines one after the other, and where each ends: line i is text_[ends_[i], ends_[i+1]).
  // One block for the text instead of one allocation a line keeps a large document small.
  std::string text_;
  std::vector<std::uint32_t> ends_;
  bool complete_ = false;
  bool cut_ = false;
  Reading reading_ = Reading::NotStarted;
};

}  // namespace temprix
