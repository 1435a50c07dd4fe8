#pragma once
#include <vterm.h>

#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace temprix::testing {

// A terminal emulator (libvterm) to feed the console's output into and read back cell by
// cell, as a user's terminal would show it.
class VtScreen {
 public:
  explicit VtScreen(int rows = 25, int cols = 80) : vt_(vterm_new(rows, cols)) {
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    callbacks_.settermprop = &VtScreen::OnProp;
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_reset(screen_, 1);
    vterm_output_set_callback(vt_, &VtScreen::OnOutput, this);
  }
  ~VtScreen() { vterm_free(vt_); }
  VtScreen(const VtScreen&) = delete;
  VtScreen& operator=(const VtScreen&) = delete;

  void Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }
  void Resize(int rows, int cols) { vterm_set_size(vt_, rows, cols); }

  // 1-based row and column.
  VTermScreenCell Cell(int row, int col) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
    return cell;
  }
  // The character shown in a cell, as UTF-8 (a blank for an empty cell).
  std::string Text(int row, int col) const {
    VTermScreenCell cell = Cell(row, col);
    std::string out;
    AppendUtf8(out, cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]));
    return out;
  }
  std::string Row(int row, int fromCol = 1, int toCol = 80) const {
    std::string out;
    for (int c = fromCol; c <= toCol; ++c) out += Text(row, c);
    return out;
  }
  // 1-based row and column of the cursor.
  std::pair<int, int> Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row + 1, pos.col + 1};
  }

  bool cursorVisible = true;
  int cursorShape = VTERM_PROP_CURSORSHAPE_BLOCK;
  int mouseMode = VTERM_PROP_MOUSE_NONE;
  std::string answers;  // what the terminal sent back (query answers, mouse reports)

 private:
  static int OnProp(VTermProp prop, VTermValue* val, void* user) {
    auto* self = static_cast<VtScreen*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible = val->boolean;
    if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape = val->number;
    if (prop == VTERM_PROP_MOUSE) self->mouseMode = val->number;
    return 1;
  }
  static void OnOutput(const char* s, size_t len, void* user) {
    static_cast<VtScreen*>(user)->answers.append(s, len);
  }

  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
};

}  // namespace temprix::testing
