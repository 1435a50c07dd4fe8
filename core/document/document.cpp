#include "core/document/document.h"

#include <algorithm>
#include <new>

#include "core/document/utf8_text.h"

namespace temprix {

Document::Document() {
  ends_.reserve(kMaxLines + 1);
  ends_.push_back(0);
}

void Document::Load(TextModeReader& text, std::size_t sizeHint, std::size_t untilLines) {
  if (complete_) return;
  try {
    text_.reserve(std::min(sizeHint, kMaxLines * kDisplayWidth));
    if (reading_ == Reading::NotStarted) {
      reading_ = Reading::Utf8;
      text.SkipPrefix(kByteOrderMark);
    }
    // At the line limit one more piece is read, to tell whether the document goes on.
    while (LineCount() < untilLines || LineCount() >= kMaxLines) {
      const std::size_t start = text_.size();
      const bool utf8 = reading_ == Reading::Utf8;
      std::size_t got = utf8 ? AppendUtf8Piece(text, kDisplayWidth, text_)
                             : text.AppendPiece(kDisplayWidth, text_);
      if (got == 0 || LineCount() >= kMaxLines) {
        text_.resize(start);  // the piece past the limit is not kept
        cut_ = got != 0;
        complete_ = true;
        return;
      }
      if (text_.back() == '\n' || text_.back() == '\r') text_.pop_back();
      if (utf8 && !Utf8ToGlyphs(text_, start)) {
        ReadAsCp437(text, start);
        if (complete_) return;
        continue;
      }
      EndLine();
    }
  } catch (const std::bad_alloc&) {
    complete_ = true;  // out of memory: show what was read
  }
}

void Document::ReadAsCp437(TextModeReader& text, std::size_t start) {
  reading_ = Reading::Cp437;
  if (text.Rewind()) {
    text_.clear();  // its room stays for the second reading
    ends_.resize(1);
    return;
  }
  // A source that cannot be read again: the code page takes over from this piece on, which
  // is cut to the display width (a UTF-8 piece can hold up to four bytes a character).
  std::string piece = text_.substr(start);
  text_.resize(start);
  std::size_t at = 0;
  do {
    if (LineCount() >= kMaxLines) {
      cut_ = true;
      complete_ = true;
      return;
    }
    text_.append(piece, at, kDisplayWidth);
    EndLine();
    at += kDisplayWidth;
  } while (at < piece.size());
}

}  // namespace temprix
