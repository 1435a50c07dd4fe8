#include "viewer/document.h"

#include <algorithm>
#include <new>

namespace temprix {

Document::Document() {
  ends_.reserve(kMaxLines + 1);
  ends_.push_back(0);
}

void Document::Load(TextModeReader& text, std::size_t sizeHint, std::size_t untilLines) {
  if (complete_) return;
  try {
    text_.reserve(std::min(sizeHint, kMaxLines * kDisplayWidth));
    while (LineCount() < untilLines) {
      const std::size_t start = text_.size();
      if (text.AppendPiece(kDisplayWidth, text_) == 0 || LineCount() >= kMaxLines) {
        text_.resize(start);  // the piece past the limit is not kept
        complete_ = true;
        return;
      }
      if (text_.back() == '\n' || text_.back() == '\r') text_.pop_back();
      ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
  } catch (const std::bad_alloc&) {
    complete_ = true;  // out of memory: show what was read
  }
}

}  // namespace temprix
