/*
 * Cuts a file's bytes, held in memory, into items and turns single items into numbers. One
 * position moves forward through the bytes; a read leaves it past the item's separator, ready for
 * the next. A number is read as text first, so a text that is no number is still used up.
 */
#include "core/files/item_reader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix {

namespace {
bool IsBlankOrLineEnd(int c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
// Ctrl-Z marks the end of a DOS text file.
constexpr int kEndOfText = 26;
}  // namespace

ItemReader ItemReader::FromFile(const std::string& hostPath, std::size_t limit) {
  return ItemReader(ReadWholeFile(hostPath, limit));
}

bool ItemReader::AtEnd() {
  // Looks ahead on a copy, so asking does not move the reader.
  size_t p = pos_;
  while (p < bytes_.size() && IsBlankOrLineEnd(static_cast<unsigned char>(bytes_[p]))) ++p;
  return p >= bytes_.size() || static_cast<unsigned char>(bytes_[p]) == kEndOfText;
}

void ItemReader::SkipLineEnd() {
  if (Peek() == '\r') ++pos_;
  if (Peek() == '\n') ++pos_;
}

std::string ItemReader::ReadText() {
  while (IsBlankOrLineEnd(Peek())) ++pos_;
  if (Peek() < 0 || Peek() == kEndOfText) throw HostError("input past end of file");
  std::string item;
  if (Peek() == '"') {
    ++pos_;
    size_t close = bytes_.find('"', pos_);
    if (close == std::string::npos) throw HostError("input past end of file");
    item = bytes_.substr(pos_, close - pos_);
    pos_ = close + 1;
    // Whatever follows the closing quote up to the separator is not part of the item.
    while (Peek() >= 0 && Peek() != ',' && Peek() != '\r' && Peek() != '\n') ++pos_;
  } else {
    while (Peek() >= 0 && Peek() != ',' && Peek() != '\r' && Peek() != '\n' &&
           Peek() != kEndOfText) {
      item.push_back(static_cast<char>(Peek()));
      ++pos_;
    }
    // Blanks at the end of an unquoted item belong to it (a key phrase may end in one).
  }
  // One separator goes with the item: "A,,B" gives an empty item between A and B, while a line end
  // right after a comma is skipped by the next read.
  if (Peek() == ',') {
    ++pos_;
  } else {
    SkipLineEnd();
  }
  return item;
}

std::optional<double> ItemReader::ReadNumber() {
  return ParseNumber(ReadText());
}

std::optional<double> ParseNumber(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string s(text.substr(b, e - b));
  if (s.empty()) return std::nullopt;
  size_t i = 0;
  if (s[i] == '+' || s[i] == '-') ++i;
  // Counts the digits on both sides of the point together, so "5." and ".5" are numbers and "." is
  // not.
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j, ++expDigits;
    if (expDigits == 0) return std::nullopt;
    i = j;
  }
  if (i != s.size()) return std::nullopt;
  double v = std::strtod(s.c_str(), nullptr);
  // strtod gives infinity on overflow; the bound lies just below the largest float, so the
  // narrowing that follows stays in range.
  if (!std::isfinite(v) || std::fabs(v) > 3.4e38) return std::nullopt;
  // The programs keep numbers in single precision.
  return static_cast<double>(static_cast<float>(v));
}

}  // namespace temprix
