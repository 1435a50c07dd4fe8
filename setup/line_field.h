#pragma once
#include <string>
#include <string_view>

namespace temprix {

// A one-line input field of a fixed width on the screen, scrolling sideways over a text
// longer than the field. Keys are DOS keys: one character, or character 0 and a scan code.
class LineField {
 public:
  enum class Action { Edited, Accept, Cancel, Ignored };

  // replaceOnType: the value starts out as a whole, and the first character typed replaces
  // it (for the short chosen values); otherwise typing goes in at the cursor, which starts
  // at the end.
  LineField(std::string text, int width, std::size_t maxLength, bool replaceOnType);

  // Characters go in at the cursor; Backspace, Del, Left, Right, Home and End edit and
  // move; Enter accepts, Esc cancels.
  Action Key(std::string_view key);
  // Puts in a whole new text (a value chosen from a list), the cursor at its end.
  void Replace(std::string text);

  const std::string& Text() const { return text_; }
  // The part of the text the field shows, and the cursor's column within the field.
  std::string Visible() const;
  int CursorColumn() const { return static_cast<int>(cursor_ - offset_); }

 private:
  void Insert(char c);
  void KeepCursorInView();

  std::string text_;
  std::size_t cursor_ = 0;
  std::size_t offset_ = 0;
  std::size_t width_;
  std::size_t maxLength_;
  bool replaceOnType_;
  bool whole_;  // the value is still whole: the next character typed replaces it
};

}  // namespace temprix
