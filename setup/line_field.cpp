/*
 * Keeps a text, a cursor and the offset of the first character shown, and applies one key at a
 * time to them. Changes to the text or cursor end in KeepCursorInView, so Visible and CursorColumn
 * agree. Enter and Esc are only reported; the caller decides what they do.
 */
#include "setup/line_field.h"

#include "platform/keyboard.h"

namespace temprix {

// cursor_ reads the member text_, not the moved-from parameter, which relies on text_ being
// declared first.
LineField::LineField(std::string text, int width, std::size_t maxLength, bool replaceOnType)
    : text_(std::move(text)),
      cursor_(text_.size()),
      width_(width > 1 ? static_cast<std::size_t>(width) : 1),
      maxLength_(maxLength),
      replaceOnType_(replaceOnType),
      whole_(replaceOnType) {
  KeepCursorInView();
}

LineField::Action LineField::Key(std::string_view key) {
  if (key.empty()) return Action::Ignored;
  if (key[0] == '\0') {
    if (key.size() < 2) return Action::Ignored;
    // Any extended key ends the whole state, so characters typed afterwards are added to the old
    // value.
    whole_ = false;
    switch (key[1]) {
      case scan::kLeft:
        if (cursor_ > 0) --cursor_;
        break;
      case scan::kRight:
        if (cursor_ < text_.size()) ++cursor_;
        break;
      case scan::kHome:
        cursor_ = 0;
        break;
      case scan::kEnd:
        cursor_ = text_.size();
        break;
      case scan::kDel:
        if (cursor_ < text_.size()) text_.erase(cursor_, 1);
        break;
      default:
        return Action::Ignored;
    }
    KeepCursorInView();
    return Action::Edited;
  }
  auto c = static_cast<unsigned char>(key[0]);
  if (c == '\r') return Action::Accept;
  if (c == 27) return Action::Cancel;
  if (c == 8) {
    whole_ = false;
    if (cursor_ > 0) text_.erase(--cursor_, 1);
    KeepCursorInView();
    return Action::Edited;
  }
  if (c < 32 || c == 127) return Action::Ignored;
  Insert(static_cast<char>(c));
  return Action::Edited;
}

void LineField::Insert(char c) {
  // Clearing comes before the length test, so a value already at full length can still be typed
  // over.
  if (whole_) {
    text_.clear();
    cursor_ = 0;
    whole_ = false;
  }
  if (text_.size() >= maxLength_) return;
  text_.insert(cursor_++, 1, c);
  KeepCursorInView();
}

void LineField::Replace(std::string text) {
  text_ = std::move(text);
  cursor_ = text_.size();
  whole_ = replaceOnType_;
  KeepCursorInView();
}

std::string LineField::Visible() const {
  return offset_ < text_.size() ? text_.substr(offset_, width_) : std::string();
}

void LineField::KeepCursorInView() {
  // The cursor needs a cell of its own after the last character, so the field shows at most
  // width - 1 characters before it.
  if (cursor_ < offset_) offset_ = cursor_;
  // With width 10 and the cursor at 12, the offset becomes 3 and the cursor stands in column 9,
  // the last cell.
  if (cursor_ >= offset_ + width_) offset_ = cursor_ - width_ + 1;
  // After deleting at the end, text scrolled out on the left comes back into the room freed.
  if (offset_ > 0 && text_.size() < offset_ + width_ - 1) {
    offset_ = text_.size() >= width_ - 1 ? text_.size() - (width_ - 1) : 0;
  }
}

}  // namespace temprix
