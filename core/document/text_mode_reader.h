#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/input_file.h"

namespace temprix {

// Reads a file the way a DOS program opened in text mode sees it: carriage return and line
// feed come as one line feed, and a Ctrl-Z (26) ends the file. The bytes come in blocks, so
// a large document loads at the speed of the disk.
class TextModeReader {
 public:
  // Fills the buffer with up to `size` bytes of the file and returns how many; 0 at its end.
  using Source = std::function<std::size_t(char* buffer, std::size_t size)>;
  // Goes back to the start of the file; false when the source cannot.
  using Rewinder = std::function<bool()>;
  explicit TextModeReader(Source source, Rewinder rewind = {});
  // Reads from an open file (which must outlive the reader).
  static TextModeReader Of(InputFile& file);
  // Reads from bytes in memory (which must outlive the reader).
  static TextModeReader Of(std::string_view bytes);

  // Reads the file again from its start; false (and nothing changed) when it cannot be.
  bool Rewind();
  // Steps over prefix when the bytes at the reading position begin with it; for a mark at the
  // start of a file, which the first block always holds whole.
  bool SkipPrefix(std::string_view prefix);

  // The next character, or -1 at the end of the file.
  int Get();

  // A line reader with a buffer of limit + 1 bytes: takes characters up to and including the
  // next line feed, or limit characters, whichever comes first. Nothing when the file had
  // ended before a character could be read.
  std::optional<std::string> ReadPiece(std::size_t limit);
  // The same into a piece the caller keeps (no new string each time); false when nothing
  // could be read.
  bool ReadPiece(std::size_t limit, std::string& piece);
  // The same piece appended to out; returns its length, 0 when nothing could be read.
  std::size_t AppendPiece(std::size_t limit, std::string& out);

 private:
  // True when a byte is at pos_ (reading the next block when needed).
  bool Available();

  Source source_;
  Rewinder rewind_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0, end_ = 0;
  bool ended_ = false;
};

}  // namespace temprix
