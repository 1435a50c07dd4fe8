#include "viewer/document.h"

#include <new>

namespace temprix {

Document::Document() { lines_.reserve(kMaxLines); }

void Document::Load(TextModeReader& text) {
  try {
    std::string piece;
    while (text.ReadPiece(kDisplayWidth, piece)) {
      if (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.pop_back();
      if (lines_.size() >= kMaxLines) break;
      // A copy of exactly the line's size, so a long document does not keep spare capacity.
      lines_.emplace_back(piece);
    }
  } catch (const std::bad_alloc&) {
    // Out of memory: show what was read.
  }
}

}  // namespace temprix
