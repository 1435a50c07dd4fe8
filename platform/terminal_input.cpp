#include "platform/terminal_input.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace temprix {

namespace {

constexpr char kEsc = '\x1b';
// A sequence longer than this is noise, not a key: it is dropped rather than waited for.
constexpr std::size_t kLongestSequence = 64;

unsigned char At(const std::string& s, std::size_t i) {
  return static_cast<unsigned char>(s[i]);
}

// Scan codes of Alt with a letter, as the PC keyboard reports them (Alt-A is 0, 30).
char AltLetterScan(char upper) {
  static constexpr char kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                     49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  return kScan[upper - 'A'];
}

int ButtonBit(int base) {
  // Terminals number the buttons left, middle, right; the mouse driver left, right, middle.
  switch (base) {
    case 0:
      return 1;
    case 1:
      return 4;
    case 2:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

void InputDecoder::Feed(std::string_view bytes, Millis now, std::vector<InputEvent>& out) {
  lastWasMotion_ = false;
  if (bytes.empty()) return;
  held_.append(bytes);
  lastArrival_ = now;
  Decode(out, false);
}

std::optional<Millis> InputDecoder::Deadline() const {
  if (held_.empty()) return std::nullopt;
  return lastArrival_ + settings_.escDelay;
}

void InputDecoder::Expire(Millis now, std::vector<InputEvent>& out) {
  lastWasMotion_ = false;
  if (held_.empty() || now < lastArrival_ + settings_.escDelay) return;
  Decode(out, true);
}

void InputDecoder::Reset() {
  held_.clear();
  buttons_ = 0;
  lastWasMotion_ = false;
}

void InputDecoder::Decode(std::vector<InputEvent>& out, bool giveUp) {
  std::size_t pos = 0;
  while (pos < held_.size()) {
    if (DecodeOne(pos, out, giveUp) == Step::Incomplete) break;
  }
  held_.erase(0, pos);
}

InputDecoder::Step InputDecoder::DecodeOne(std::size_t& pos, std::vector<InputEvent>& out,
                                           bool giveUp) {
  unsigned char b = At(held_, pos);
  if (b == kEsc) return DecodeEscape(pos, out, giveUp);
  if (b < 0x20 || b == 0x7F) {
    Control(b, out);
    ++pos;
    return Step::Consumed;
  }
  return DecodeText(pos, out, giveUp);
}

void InputDecoder::Control(unsigned char byte, std::vector<InputEvent>& out) {
  switch (byte) {
    case '\r':
    case '\n':
      Key("\r", out);
      break;
    case 0x7F:
    case '\b':
      Key("\b", out);
      break;
    case 0:
      Key(ExtendedKey(3), out);  // Ctrl-@, as the PC keyboard reports it
      break;
    default:
      Key(std::string(1, static_cast<char>(byte)), out);
      break;
  }
}

InputDecoder::Step InputDecoder::DecodeText(std::size_t& pos, std::vector<InputEvent>& out,
                                            bool giveUp) {
  unsigned char b = At(held_, pos);
  if (b < 0x80) {
    Key(std::string(1, static_cast<char>(b)), out);
    ++pos;
    return Step::Consumed;
  }
  if (!settings_.utf8) {
    Key(std::string(1, static_cast<char>(UnicodeToCp437(b))), out);
    ++pos;
    return Step::Consumed;
  }
  std::size_t len = b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
  if (len == 0 || b >= 0xF8) {  // a stray continuation byte or an impossible lead
    Key("?", out);
    ++pos;
    return Step::Consumed;
  }
  char32_t cp = b & (0x7F >> len);
  for (std::size_t k = 1; k < len; ++k) {
    if (pos + k >= held_.size()) {
      if (!giveUp) return Step::Incomplete;
      Key("?", out);
      pos = held_.size();
      return Step::Consumed;
    }
    unsigned char c = At(held_, pos + k);
    if ((c & 0xC0) != 0x80) {  // broken sequence: one '?' for it, then go on with c
      Key("?", out);
      pos += k;
      return Step::Consumed;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  pos += len;
  Key(std::string(1, static_cast<char>(UnicodeToCp437(cp))), out);
  return Step::Consumed;
}

InputDecoder::Step InputDecoder::DecodeEscape(std::size_t& pos, std::vector<InputEvent>& out,
                                              bool giveUp) {
  if (pos + 1 >= held_.size()) {
    if (!giveUp) return Step::Incomplete;
    Key("\x1b", out);
    ++pos;
    return Step::Consumed;
  }
  unsigned char next = At(held_, pos + 1);
  if (next == '[' || next == 'O') {
    std::size_t start = pos;
    Step step = next == '[' ? DecodeCsi(pos, out) : DecodeSs3(pos, out);
    if (step == Step::Consumed) return step;
    if (!giveUp) return step;
    // The sequence never finished: Esc followed by what was typed (Alt-[ or Alt-O when
    // nothing came after the bracket).
    pos = start;
    if (pos + 2 == held_.size()) {
      Key(next == 'O' ? ExtendedKey(AltLetterScan('O')) : std::string("["), out);
      pos += 2;
    } else {
      Key("\x1b", out);
      ++pos;
    }
    return Step::Consumed;
  }
  if (next == kEsc) {  // Esc pressed twice: the first stands alone
    Key("\x1b", out);
    ++pos;
    return Step::Consumed;
  }
  // Alt with a key: letters and digits give the PC's Alt codes, anything else the key.
  if (next >= 'a' && next <= 'z') next = static_cast<unsigned char>(next - 'a' + 'A');
  if (next >= 'A' && next <= 'Z') {
    Key(ExtendedKey(AltLetterScan(static_cast<char>(next))), out);
    pos += 2;
    return Step::Consumed;
  }
  if (next >= '0' && next <= '9') {
    Key(ExtendedKey(static_cast<char>(next == '0' ? 129 : 120 + (next - '1'))), out);
    pos += 2;
    return Step::Consumed;
  }
  ++pos;  // the Esc is dropped; the key after it is decoded on its own
  return Step::Consumed;
}

InputDecoder::Step InputDecoder::DecodeCsi(std::size_t& pos, std::vector<InputEvent>& out) {
  std::size_t i = pos + 2;
  if (i >= held_.size()) return Step::Incomplete;
  unsigned char first = At(held_, i);
  if (first == 'M') return DecodeX10Mouse(pos, out);
  if (first == '[') {  // the Linux console's F1 to F5: ESC [ [ A .. E
    if (i + 1 >= held_.size()) return Step::Incomplete;
    unsigned char f = At(held_, i + 1);
    if (f >= 'A' && f <= 'E') Key(ExtendedKey(static_cast<char>(scan::kF1 + (f - 'A'))), out);
    pos = i + 2;
    return Step::Consumed;
  }
  char prefix = 0;
  if (first == '<' || first == '?' || first == '>' || first == '=') {
    prefix = static_cast<char>(first);
    ++i;
  }
  std::vector<int> params;
  int value = -1;
  bool intermediate = false;
  for (;; ++i) {
    if (i >= held_.size()) {
      if (i - pos > kLongestSequence) break;
      return Step::Incomplete;
    }
    unsigned char c = At(held_, i);
    if (c >= '0' && c <= '9') {
      value = std::min((value < 0 ? 0 : value) * 10 + (c - '0'), 100000);
    } else if (c == ';' || c == ':') {
      params.push_back(value < 0 ? 0 : value);
      value = -1;
    } else if (c >= 0x20 && c <= 0x2F) {
      intermediate = true;
    } else if (c >= 0x40 && c <= 0x7E) {
      if (value >= 0 || !params.empty()) params.push_back(value < 0 ? 0 : value);
      pos = i + 1;
      DispatchCsi(prefix, params, intermediate, static_cast<char>(c), out);
      return Step::Consumed;
    } else {
      break;  // a control or other byte inside the sequence: it was not one
    }
  }
  // Not a sequence after all: what was read of it is dropped, the byte that broke it is
  // decoded on its own.
  pos = i;
  return Step::Consumed;
}

void InputDecoder::DispatchCsi(char prefix, const std::vector<int>& params, bool hasIntermediate,
                               char final, std::vector<InputEvent>& out) {
  auto param = [&](std::size_t k, int fallback) {
    return k < params.size() ? params[k] : fallback;
  };
  if (prefix == '<') {
    if ((final == 'M' || final == 'm') && params.size() >= 3) {
      Mouse(params[0], params[1], params[2], final == 'm', out);
    }
    return;
  }
  if (prefix != 0 || hasIntermediate) return;  // answers to queries, not keys
  switch (final) {
    case 'A':
      return Key(ExtendedKey(scan::kUp), out);
    case 'B':
      return Key(ExtendedKey(scan::kDown), out);
    case 'C':
      return Key(ExtendedKey(scan::kRight), out);
    case 'D':
      return Key(ExtendedKey(scan::kLeft), out);
    case 'H':
      return Key(ExtendedKey(scan::kHome), out);
    case 'F':
      return Key(ExtendedKey(scan::kEnd), out);
    case 'Z':
      return Key(ExtendedKey(15), out);  // Shift-Tab
    case 'P':
    case 'Q':
    case 'S':
      return Key(ExtendedKey(static_cast<char>(scan::kF1 + (final - 'P'))), out);
    case 'R':
      if (ignoreCursorReport_ && params.size() == 2) {
        ignoreCursorReport_ = false;
        return;
      }
      return Key(ExtendedKey(static_cast<char>(scan::kF1 + 2)), out);
    case 'M':  // urxvt's mouse encoding: ESC [ code ; col ; row M
      if (params.size() == 3) {
        int code = params[0] - 32;
        Mouse(code, params[1], params[2], (code & 3) == 3 && (code & (32 | 64)) == 0, out);
      }
      return;
    case '~':
      break;
    default:
      return;
  }
  switch (param(0, 0)) {
    case 1:
    case 7:
      return Key(ExtendedKey(scan::kHome), out);
    case 2:
      return Key(ExtendedKey(scan::kIns), out);
    case 3:
      return Key(ExtendedKey(scan::kDel), out);
    case 4:
    case 8:
      return Key(ExtendedKey(scan::kEnd), out);
    case 5:
      return Key(ExtendedKey(scan::kPgUp), out);
    case 6:
      return Key(ExtendedKey(scan::kPgDn), out);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return Key(ExtendedKey(static_cast<char>(scan::kF1 + param(0, 0) - 11)), out);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return Key(ExtendedKey(static_cast<char>(scan::kF1 + 5 + param(0, 0) - 17)), out);
    case 23:
      return Key(ExtendedKey(scan::kF11), out);
    case 24:
      return Key(ExtendedKey(scan::kF12), out);
    default:
      return;  // paste brackets and keys the PC keyboard did not have
  }
}

InputDecoder::Step InputDecoder::DecodeSs3(std::size_t& pos, std::vector<InputEvent>& out) {
  std::size_t i = pos + 2;
  while (i < held_.size() && At(held_, i) >= '0' && At(held_, i) <= '9') ++i;  // modifiers
  if (i >= held_.size()) return Step::Incomplete;
  unsigned char f = At(held_, i);
  pos = i + 1;
  // The keypad in application mode: ESC O p .. y are the digits, j .. o the operators.
  static constexpr std::string_view kKeypad = "*+,-./0123456789";
  switch (f) {
    case 'A':
      Key(ExtendedKey(scan::kUp), out);
      break;
    case 'B':
      Key(ExtendedKey(scan::kDown), out);
      break;
    case 'C':
      Key(ExtendedKey(scan::kRight), out);
      break;
    case 'D':
      Key(ExtendedKey(scan::kLeft), out);
      break;
    case 'H':
      Key(ExtendedKey(scan::kHome), out);
      break;
    case 'F':
      Key(ExtendedKey(scan::kEnd), out);
      break;
    case 'M':
      Key("\r", out);  // keypad Enter
      break;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      Key(ExtendedKey(static_cast<char>(scan::kF1 + (f - 'P'))), out);
      break;
    default:
      if (f >= 'j' && f <= 'y') Key(std::string(1, kKeypad[f - 'j']), out);
      break;
  }
  return Step::Consumed;
}

InputDecoder::Step InputDecoder::DecodeX10Mouse(std::size_t& pos, std::vector<InputEvent>& out) {
  if (pos + 6 > held_.size()) return Step::Incomplete;
  int code = At(held_, pos + 3) - 32;
  // Columns past 223 do not fit a byte; some terminals send 0 there, which clamps.
  int col = std::max(At(held_, pos + 4) - 32, 1);
  int row = std::max(At(held_, pos + 5) - 32, 1);
  if (At(held_, pos + 4) == 0) col = 255;
  if (At(held_, pos + 5) == 0) row = 255;
  pos += 6;
  // X10 reports a release without saying which button: all of them are up.
  bool release = (code & 3) == 3 && (code & (32 | 64)) == 0;
  Mouse(code, col, row, release, out);
  return Step::Consumed;
}

void InputDecoder::Mouse(int code, int col, int row, bool release, std::vector<InputEvent>& out) {
  if (code < 0) return;
  MouseEvent e;
  e.x = std::clamp((col - 1) * 8, 0, 639);
  e.y = std::clamp((row - 1) * 8, 0, 199);
  int base = code & 3;
  bool motion = (code & 32) != 0;
  if (code & 64) {  // wheel: 64 up, 65 down; sideways wheels are ignored
    if (release || base > 1) return;
    e.wheel = base == 0 ? -1 : 1;
    e.buttons = buttons_;
    out.push_back(e);
    lastWasMotion_ = false;
    return;
  }
  if (motion) {
    if (base == 3) {
      buttons_ = 0;  // moving with no button held: any release we missed has happened
    } else {
      buttons_ |= ButtonBit(base);
    }
  } else if (release) {
    buttons_ = base == 3 ? 0 : buttons_ & ~ButtonBit(base);
  } else {
    buttons_ |= ButtonBit(base);
  }
  e.buttons = buttons_;
  // A run of moves with the same buttons counts only where it ends, so a program that takes
  // one report per poll does not fall behind the hand.
  if (motion && lastWasMotion_ && !out.empty()) {
    if (auto* last = std::get_if<MouseEvent>(&out.back()); last && last->buttons == e.buttons) {
      *last = e;
      return;
    }
  }
  out.push_back(e);
  lastWasMotion_ = motion;
}

void InputDecoder::Key(std::string key, std::vector<InputEvent>& out) {
  out.push_back(KeyEvent{std::move(key)});
  lastWasMotion_ = false;
}

}  // namespace temprix
