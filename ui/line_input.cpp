#include "ui/line_input.h"

namespace temprix {

bool ParseInputLine(std::string_view line, std::string& item) {
  size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) {
    item.clear();
    return true;
  }
  size_t rest;
  if (line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) {
      item = std::string(line.substr(i + 1));
      return true;
    }
    item = std::string(line.substr(i + 1, close - i - 1));
    rest = close + 1;
  } else {
    size_t comma = line.find(',', i);
    std::string_view text =
        line.substr(i, comma == std::string_view::npos ? line.size() - i : comma - i);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    item = std::string(text);
    rest = comma;
  }
  if (rest == std::string_view::npos || rest >= line.size()) return true;
  return line.find(',', rest) == std::string_view::npos;
}

namespace {

std::string ReadLine(ScreenContext ui, int maxLength) {
  TextScreen& s = ui.host.Screen();
  std::string line;
  s.SetCursorShape(CursorShape::Underline);
  for (;;) {
    std::string key = ui.host.Keys().Poll();
    if (key.empty()) {
      ui.host.Idle();
      continue;
    }
    if (key.size() != 1) continue;  // extended keys do nothing here
    char c = key[0];
    if (c == '\r') break;
    if (c == '\b' || c == 127) {
      if (!line.empty()) {
        line.pop_back();
        s.Locate(s.CursorRow(), s.CursorCol() - 1);
        s.Print(" ");
        s.Locate(s.CursorRow(), s.CursorCol() - 1);
      }
    } else if (c == '\x1b') {
      // Esc wipes the line typed so far.
      s.Locate(s.CursorRow(), s.CursorCol() - static_cast<int>(line.size()));
      s.Print(std::string(line.size(), ' '));
      s.Locate(s.CursorRow(), s.CursorCol() - static_cast<int>(line.size()));
      line.clear();
    } else if (static_cast<unsigned char>(c) >= 32 && static_cast<int>(line.size()) < maxLength) {
      line.push_back(c);
      s.Print(std::string(1, c));
    }
  }
  s.SetCursorShape(CursorShape::Hidden);
  s.NewLine();
  return line;
}

}  // namespace

std::string InputItem(ScreenContext ui, std::string_view prompt, int maxLength) {
  TextScreen& s = ui.host.Screen();
  for (;;) {
    s.Print(prompt);
    s.Print("? ");
    std::string item;
    if (ParseInputLine(ReadLine(ui, maxLength), item)) return item;
    s.PrintLine("Redo from start");
  }
}

}  // namespace temprix
