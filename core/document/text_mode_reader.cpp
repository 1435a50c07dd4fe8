#include "core/document/text_mode_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace temprix {

namespace {
constexpr char kCtrlZ = 26;
constexpr std::size_t kBlockSize = 64 * 1024;

// The first line end or Ctrl-Z in [from, stop), or stop. memchr scans whole machine words
// at a time; the carriage return goes first, since in a DOS file it ends every line and
// leaves the other two searches only a short way.
const char* FindSpecial(const char* from, const char* stop) {
  for (char special : {'\r', '\n', kCtrlZ}) {
    auto size = static_cast<std::size_t>(stop - from);
    if (const void* at = std::memchr(from, special, size)) stop = static_cast<const char*>(at);
  }
  return stop;
}

}  // namespace

TextModeReader::TextModeReader(Source source, Rewinder rewind)
    : source_(std::move(source)), rewind_(std::move(rewind)), buffer_(kBlockSize) {}

TextModeReader TextModeReader::Of(InputFile& file) {
  return TextModeReader([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); },
                        [&file] { return file.Rewind(); });
}

TextModeReader TextModeReader::Of(std::string_view bytes) {
  auto at = std::make_shared<std::size_t>(0);  // shared by the reading and the rewinding
  return TextModeReader(
      [bytes, at](char* buffer, std::size_t size) {
        std::size_t n = std::min(size, bytes.size() - *at);
        std::copy_n(bytes.data() + *at, n, buffer);
        *at += n;
        return n;
      },
      [at] {
        *at = 0;
        return true;
      });
}

bool TextModeReader::Rewind() {
  if (!rewind_ || !rewind_()) return false;
  pos_ = end_ = 0;
  ended_ = false;
  return true;
}

bool TextModeReader::SkipPrefix(std::string_view prefix) {
  if (!Available() || end_ - pos_ < prefix.size()) return false;
  if (std::memcmp(buffer_.data() + pos_, prefix.data(), prefix.size()) != 0) return false;
  pos_ += prefix.size();
  return true;
}

bool TextModeReader::Available() {
  if (pos_ < end_) return true;
  if (ended_) return false;
  pos_ = 0;
  end_ = source_(buffer_.data(), buffer_.size());
  if (end_ == 0) ended_ = true;
  return end_ > 0;
}

int TextModeReader::Get() {
  if (!Available()) return -1;
  char c = buffer_[pos_];
  if (c == kCtrlZ) {
    ended_ = true;  // and never read further
    pos_ = end_ = 0;
    return -1;
  }
  ++pos_;
  if (c == '\r' && Available() && buffer_[pos_] == '\n') {
    ++pos_;
    return '\n';
  }
  // A carriage return without a line feed is a character of its own.
  return static_cast<unsigned char>(c);
}

std::optional<std::string> TextModeReader::ReadPiece(std::size_t limit) {
  std::string piece;
  if (!ReadPiece(limit, piece)) return std::nullopt;
  return piece;
}

bool TextModeReader::ReadPiece(std::size_t limit, std::string& piece) {
  piece.clear();
  return AppendPiece(limit, piece) > 0 || limit == 0;
}

std::size_t TextModeReader::AppendPiece(std::size_t limit, std::string& out) {
  const std::size_t start = out.size();
  while (out.size() - start < limit && Available()) {
    // Ordinary characters go over in one run; line ends and Ctrl-Z one by one.
    std::size_t room = std::min(end_ - pos_, limit - (out.size() - start));
    const char* from = buffer_.data() + pos_;
    const char* stop = FindSpecial(from, from + room);
    out.append(from, stop);
    pos_ += static_cast<std::size_t>(stop - from);
    if (stop == from + room) continue;
    int c = Get();
    if (c < 0) break;
    out.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return out.size() - start;
}

}  // namespace temprix
