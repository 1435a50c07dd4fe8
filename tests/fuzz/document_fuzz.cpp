// DOCPAGE's reading of a document on arbitrary bytes, from a file that can be read again and
// from one that cannot: it never crashes, keeps every display line within the width and the
// lines within their limit; and the search finds in each line what a plain compare finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/document/document.h"
#include "viewer/text_pattern.h"

using temprix::Document;
using temprix::FoldCase;
using temprix::TextModeReader;
using temprix::TextPattern;

namespace {

std::size_t PlainFind(std::string_view line, std::string_view text) {
  if (text.empty()) return std::string_view::npos;
  for (std::size_t at = 0; at + text.size() <= line.size(); ++at) {
    std::size_t k = 0;
    while (k < text.size() && FoldCase(static_cast<unsigned char>(line[at + k])) ==
                                  FoldCase(static_cast<unsigned char>(text[k]))) {
      ++k;
    }
    if (k == text.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // First byte: whether the source can be read again, and how long the text to find is.
  const bool rewindable = (data[0] & 1) != 0;
  const std::size_t textLength = std::min<std::size_t>(data[0] >> 1, size - 1) % 41;
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  TextModeReader reader =
      rewindable
          ? TextModeReader::Of(bytes)
          : TextModeReader([&bytes, at = std::size_t{0}](char* buffer, std::size_t n) mutable {
              std::size_t got = bytes.copy(buffer, n, at);
              at += got;
              return got;
            });
  Document document;
  document.Load(reader, bytes.size(), 3);  // paused after the first lines, as the viewer does
  document.Load(reader);
  if (!document.Complete() || document.LineCount() > Document::kMaxLines) std::abort();

  const TextPattern pattern(std::string_view(bytes).substr(0, textLength));
  for (std::size_t i = 0; i < document.LineCount(); ++i) {
    const std::string_view line = document.Line(i);
    if (line.size() > Document::kDisplayWidth) std::abort();
    if (pattern.FindIn(line) != PlainFind(line, pattern.Text())) std::abort();
  }
  return 0;
}
