#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// Reads the items of the package's data files and test files one after another: an item
// ends at a comma or a line end; blanks, carriage returns and line feeds before an item are
// skipped, blanks after it are kept; an item that begins with a double quote runs to the
// closing quote and loses the quotes. Reading past the last item is an error (HostError), as is a
// file that ends inside a quoted item.
class ItemReader {
 public:
  explicit ItemReader(std::string bytes) : bytes_(std::move(bytes)) {}
  // A whole file of at most `limit` bytes (a longer one, or no regular file, throws).
  static ItemReader FromFile(const std::string& hostPath, std::size_t limit);

  // The next item as text. Throws HostError when there is none.
  std::string ReadText();
  // The next item as a number; a text that is no number gives nothing.
  std::optional<double> ReadNumber();
  bool AtEnd();

 private:
  int Peek() const { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_]) : -1; }
  void SkipLineEnd();
  std::string bytes_;
  size_t pos_ = 0;
};

// Parses a whole item as a decimal number (optional sign, digits, optional point and
// fraction, optional exponent), allowing blanks around it.
std::optional<double> ParseNumber(std::string_view text);

}  // namespace temprix
