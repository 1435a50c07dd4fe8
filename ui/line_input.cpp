#include "ui/line_input.h"

#include <algorithm>
#include <optional>

#include "ui/mouse.h"

namespace temprix {

namespace {

// The companion's side of a line: its mouse (a left click counts when this line saw its
// press, as the key waits count clicks) and its work while no key waits.
class CompanionInput {
 public:
  CompanionInput(ScreenContext ui, LineCompanion& companion)
      : ui_(ui), companion_(companion), pressSeen_(!ui.host.Mouse().ButtonsHeld()) {
    if (ui_.input.mousePresent != 0) {
      ConfineMouse(ui_);
      ShowMouseCursor(ui_);
      // Steps the driver counted while an earlier screen was up were that screen's.
      if (!ui_.host.Mouse().HasPending()) ui_.host.Mouse().TakeWheel();
    }
  }
  ~CompanionInput() {
    if (ui_.input.mousePresent != 0) HideMouseCursor(ui_);
  }
  CompanionInput(const CompanionInput&) = delete;
  CompanionInput& operator=(const CompanionInput&) = delete;

  // With no key waiting: a text for the line from the mouse, or true in `busy` when the
  // companion did some work and the keys are to be looked at again before the next wait.
  std::optional<std::string> Poll(bool& busy) {
    busy = false;
    if (ui_.input.mousePresent != 0) {
      PollMouse(ui_);
      MouseDriver& mouse = ui_.host.Mouse();
      // The wheel once every report has had its polls: taking it takes them all, and a
      // press would then never be seen.
      if (!mouse.HasPending()) {
        if (int steps = mouse.TakeWheel(); steps != 0) return companion_.Wheel(steps);
      }
      if (ui_.input.mouseButtons != 0) {
        held_ = true;  // its release is the click
        return std::nullopt;
      }
      if (held_) {
        held_ = false;
        bool counts = pressSeen_ && mouse.ClickButtons() == 1;
        pressSeen_ = true;
        if (counts) return companion_.Click(ui_.input.mouseRow, ui_.input.mouseColumn);
      }
      pressSeen_ = true;
    }
    if (companion_.Work()) {
      busy = true;
      ui_.host.Pump();
    }
    return std::nullopt;
  }

  std::optional<std::string> Key(std::string_view key) { return companion_.Key(key); }

 private:
  ScreenContext ui_;
  LineCompanion& companion_;
  bool pressSeen_;
  bool held_ = false;
};

std::string ReadLine(ScreenContext ui, int maxLength, LineCompanion* companion) {
  TextScreen& s = ui.host.Screen();
  std::string line;
  auto replace = [&](const std::string& text) {
    s.Locate(s.CursorRow(), s.CursorCol() - static_cast<int>(line.size()));
    s.Print(std::string(line.size(), ' '));
    s.Locate(s.CursorRow(), s.CursorCol() - static_cast<int>(line.size()));
    line = text.substr(0, static_cast<size_t>(std::max(maxLength, 0)));
    s.Print(line);
  };
  std::optional<CompanionInput> beside;
  if (companion != nullptr) beside.emplace(ui, *companion);
  s.SetCursorShape(CursorShape::Underline);
  for (;;) {
    std::string key = ui.host.Keys().Poll();
    if (key.empty()) {
      bool busy = false;
      if (beside) {
        if (std::optional<std::string> text = beside->Poll(busy)) {
          replace(*text);
          continue;
        }
      }
      if (!busy) ui.host.Idle();
      continue;
    }
    if (key.size() != 1) {  // extended keys are the companion's, if any
      if (beside) {
        if (std::optional<std::string> text = beside->Key(key)) replace(*text);
      }
      continue;
    }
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

std::string InputItem(ScreenContext ui, std::string_view prompt, int maxLength,
                      LineCompanion* companion) {
  TextScreen& s = ui.host.Screen();
  for (;;) {
    if (companion != nullptr) {
      int row = s.CursorRow(), col = s.CursorCol();
      companion->PromptShown(row);
      s.Locate(row, col);
    }
    s.Print(prompt);
    s.Print("? ");
    std::string item;
    if (ParseInputLine(ReadLine(ui, maxLength, companion), item)) return item;
    s.PrintLine("Redo from start");
  }
}

}  // namespace temprix
