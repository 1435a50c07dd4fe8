#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"

namespace temprix {

// Turns the bytes a terminal sends into DOS keys and mouse reports.
//
// Keys come out as the old keyboard gave them: one code-page-437 character, or character 0
// and a scan code for the cursor and function keys (modifiers are dropped). Mouse reports
// (SGR 1006, the older X10 and urxvt encodings) come out as the buttons held and the
// position in the 640x200 virtual screen; the decoder keeps its own state per button, since
// the reports only name the button that changed.
//
// An Esc byte may begin a sequence or be the Esc key: bytes that could still become a
// sequence wait until more arrive or until the Esc delay has passed since the last byte.
class InputDecoder {
 public:
  struct Settings {
    Millis escDelay{25};
    bool utf8 = true;  // typed characters arrive as UTF-8, else as Latin-1 bytes
  };

  explicit InputDecoder(Settings settings) : settings_(settings) {}

  // Decodes the bytes that arrived at `now`; finished keys and reports are appended to out.
  void Feed(std::string_view bytes, Millis now, std::vector<InputEvent>& out);
  // When the unfinished bytes held back (if any) are to be given up waiting.
  std::optional<Millis> Deadline() const;
  // Once the deadline has passed, the held-back bytes are taken as typed keys (an Esc alone).
  void Expire(Millis now, std::vector<InputEvent>& out);

  // A cursor-position report may still arrive from the start-up query; it reads like a
  // function key with modifiers (ESC [ 1 ; 2 R), so the next one is dropped.
  void IgnoreNextCursorReport() { ignoreCursorReport_ = true; }
  // Forgets held-back bytes and buttons, after the terminal was handed to another program.
  void Reset();
  int Buttons() const { return buttons_; }

 private:
  enum class Step { Consumed, Incomplete };
  void Decode(std::vector<InputEvent>& out, bool giveUp);
  Step DecodeOne(std::size_t& pos, std::vector<InputEvent>& out, bool giveUp);
  Step DecodeEscape(std::size_t& pos, std::vector<InputEvent>& out, bool giveUp);
  Step DecodeCsi(std::size_t& pos, std::vector<InputEvent>& out);
  Step DecodeSs3(std::size_t& pos, std::vector<InputEvent>& out);
  Step DecodeX10Mouse(std::size_t& pos, std::vector<InputEvent>& out);
  Step DecodeText(std::size_t& pos, std::vector<InputEvent>& out, bool giveUp);
  void DispatchCsi(char prefix, const std::vector<int>& params, bool hasIntermediate, char final,
                   std::vector<InputEvent>& out);
  void Mouse(int code, int col, int row, bool release, std::vector<InputEvent>& out);
  void Key(std::string key, std::vector<InputEvent>& out);
  void Control(unsigned char byte, std::vector<InputEvent>& out);

  Settings settings_;
  std::string held_;
  Millis lastArrival_{0};
  int buttons_ = 0;
  bool ignoreCursorReport_ = false;
  bool lastWasMotion_ = false;
};

}  // namespace temprix
