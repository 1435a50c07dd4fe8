/*
 * Keeps the typed text and its echo in step in a blocking key loop, which only Enter or a
 * cancelling Esc leaves.
 */
#include "viewer/line_entry.h"

#include "viewer/key_or_mouse.h"

namespace temprix {

std::optional<std::string> ReadLineEntry(Host& host, std::size_t width, EscInEntry esc) {
  TextScreen& screen = host.Screen();
  const int row = screen.CursorRow(), column = screen.CursorCol();
  std::string entry;
  // Needs a non-empty entry. The column follows from the entry's length: starting at column 45
  // with three characters, it blanks column 47 and leaves the cursor there.
  auto eraseLast = [&] {
    entry.pop_back();
    screen.Locate(row, column + static_cast<int>(entry.size()));
    screen.Print(" ");
    screen.Locate(row, column + static_cast<int>(entry.size()));
  };
  for (;;) {
    std::string key = WaitForKeyboardKey(host);
    if (key.size() != 1) continue;  // extended keys have no place in a line of text
    char c = key[0];
    if (c == '\r') return entry;
    if (c == '\b' || c == '\x7f') {  // either backspace a terminal sends
      if (!entry.empty()) eraseLast();
    } else if (c == '\x1b') {
      if (esc == EscInEntry::Cancels) return std::nullopt;
      while (!entry.empty()) eraseLast();
    } else if (static_cast<unsigned char>(c) >= ' ' && entry.size() < width) {
      // The unsigned comparison lets codes from 0x80 up in, too.
      entry.push_back(c);
      screen.Print(key);
    }
  }
}

}  // namespace temprix
