/*
 * Feeds byte strings to InputDecoder and compares the events that come out, written as short text
 * by Describe, with expected lists. The two parameter tables go through DecodeAll, which also
 * expires whatever is still pending, so they check what bytes mean and not when. The later tests
 * call Feed and Expire with clock values of their own, so delays are tested without sleeping. Both
 * calls append to the same vector, and the decoder keeps unfinished bytes and held mouse buttons
 * from one call to the next.
 */
#include "platform/terminal_input.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace temprix {
namespace {

// Events as short text, so a table of cases reads and fails legibly:
// "a", "^M" (a control), "0:72" (an extended key), "m1@8,16" (buttons@x,y), "w-1@..".
std::string Describe(const InputEvent& e) {
  if (const auto* k = std::get_if<KeyEvent>(&e)) {
    // Only a two-byte key with a leading NUL is extended. A lone NUL falls through to the loop and
    // reads "^@".
    if (k->key.size() == 2 && k->key[0] == '\0') {
      return "0:" + std::to_string(static_cast<unsigned char>(k->key[1]));
    }
    std::string out;
    for (char c : k->key) {
      // Where char is signed, byte 130 would be negative and pass for a control, so it is made
      // unsigned before the comparisons.
      auto b = static_cast<unsigned char>(c);
      if (b < 32) {
        out += '^';
        // 13 + 64 is 'M', so Enter reads "^M"; 27 + 64 is '[', so Esc reads "^[".
        out += static_cast<char>(b + 64);
      } else if (b >= 128) {
        out += "#" + std::to_string(b);
      } else {
        out += c;
      }
    }
    return out;
  }
  const auto& m = std::get<MouseEvent>(e);
  // A wheel step puts its direction before the held buttons: wheel -1 with button 1 down at 8,8
  // reads "w-1:1@8,8".
  return (m.wheel ? "w" + std::to_string(m.wheel) + ":" : "m") + std::to_string(m.buttons) + "@" +
         std::to_string(m.x) + "," + std::to_string(m.y);
}

std::vector<std::string> Describe(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events) out.push_back(Describe(e));
  return out;
}

std::vector<std::string> DecodeAll(std::string_view bytes, InputDecoder::Settings s = {}) {
  InputDecoder decoder(s);
  std::vector<InputEvent> out;
  decoder.Feed(bytes, Millis(0), out);
  // Ten seconds is far past the Esc delay, so a trailing Esc or a cut-off sequence is flushed into
  // the result instead of staying hidden in the decoder.
  decoder.Expire(Millis(10'000), out);
  return Describe(out);
}

// X10 reports send each number as one byte raised by 32. Code 0 at column 10, row 5 ends in a
// space, '*' (42) and '%' (37), the same bytes the split test below spells out.
std::string X10(int code, int col, int row) {
  return std::string("\x1b[M") + static_cast<char>(32 + code) + static_cast<char>(32 + col) +
         static_cast<char>(32 + row);
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> events;
};

class DecodeTable : public ::testing::TestWithParam<Case> {};

TEST_P(DecodeTable, Decodes) {
  EXPECT_EQ(DecodeAll(GetParam().bytes), GetParam().events) << GetParam().what;
}

// The literals of the Alt case are broken up because a hex escape swallows every hex digit after
// it: "\x1bA" would be read as one escape, not as Esc and A.
INSTANTIATE_TEST_SUITE_P(
    Keys, DecodeTable,
    ::testing::Values(
        Case{"printable", "aZ 9", {"a", "Z", " ", "9"}},
        Case{"CR and LF are Enter", "\r\n", {"^M", "^M"}},
        Case{"Backspace either way", "\x7f\b", {"^H", "^H"}},
        Case{"Tab and a control key", "\t\x01", {"^I", "^A"}},
        Case{"UTF-8 to code page 437", "\xc3\xa9\xc3\xbc\xc2\xbd", {"#130", "#129", "#171"}},
        Case{"no code page 437 glyph", "\xe2\x82\xac", {"?"}},
        Case{"stray continuation byte", "\x80x", {"?", "x"}},
        Case{"cursor keys, CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {"0:72", "0:80", "0:77", "0:75"}},
        Case{"cursor keys, SS3", "\x1bOA\x1bOD\x1bOH\x1bOF", {"0:72", "0:75", "0:71", "0:79"}},
        Case{"modifiers dropped", "\x1b[1;5A\x1b[3;2~\x1b[1;2P", {"0:72", "0:83", "0:59"}},
        Case{"Home End as CSI",
             "\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
             {"0:71", "0:79", "0:71", "0:79", "0:71", "0:79"}},
        Case{"editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {"0:82", "0:83", "0:73", "0:81"}},
        Case{"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {"0:59", "0:60", "0:61", "0:62"}},
        Case{"F5-F12",
             "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
             {"0:63", "0:64", "0:65", "0:66", "0:67", "0:68", "0:133", "0:134"}},
        Case{"Linux console F1 and F5", "\x1b[[A\x1b[[E", {"0:59", "0:63"}},
        Case{"keypad Enter", "\x1bOM", {"^M"}},
        Case{"Alt letters and digits",
             "\x1bx\x1b"
             "A\x1b"
             "1\x1b"
             "0",
             {"0:45", "0:30", "0:120", "0:129"}},
        Case{"Esc pressed twice", "\x1b\x1b", {"^[", "^["}},
        Case{"Esc before a sequence", "\x1b\x1b[A", {"^[", "0:72"}},
        Case{"query answers are no keys", "\x1b[?62;4c\x1b[0nq\x1b[200~", {"q"}},
        Case{"malformed sequence dropped", "\x1b[1\x01z", {"^A", "z"}}));

// Cells are 1-based and become pixels of 8 by 8: column 10, row 5 gives (10-1)*8 = 72 and (5-1)*8
// = 32. The button mask is 1 left, 2 right, 4 middle, while SGR numbers middle 1 and right 2, so
// holding both gives 6. Adding 32 to an SGR code marks motion; in the urxvt form 32 is the plain
// offset, so 32 is a left press and 35 a release.
INSTANTIATE_TEST_SUITE_P(
    Mouse, DecodeTable,
    ::testing::Values(
        Case{"SGR left click", "\x1b[<0;10;5M\x1b[<0;10;5m", {"m1@72,32", "m0@72,32"}},
        Case{"SGR right and middle",
             "\x1b[<2;1;1M\x1b[<1;1;1M\x1b[<2;1;1m\x1b[<1;1;1m",
             {"m2@0,0", "m6@0,0", "m4@0,0", "m0@0,0"}},
        Case{"both buttons, as for Esc", "\x1b[<0;3;3M\x1b[<2;3;3M", {"m1@16,16", "m3@16,16"}},
        Case{"drag: moves merge, press and release kept",
             "\x1b[<0;1;1M\x1b[<32;2;1M\x1b[<32;3;2M\x1b[<32;4;2M\x1b[<0;4;2m",
             {"m1@0,0", "m1@24,8", "m0@24,8"}},
        Case{"motion without buttons", "\x1b[<35;9;3M", {"m0@64,16"}},
        Case{"wheel keeps the buttons",
             "\x1b[<0;1;1M\x1b[<64;2;2M\x1b[<65;2;2M",
             {"m1@0,0", "w-1:1@8,8", "w1:1@8,8"}},
        Case{"positions clamp to the virtual screen", "\x1b[<0;200;60M", {"m1@639,199"}},
        Case{"X10 press and release", X10(0, 10, 5) + X10(3, 11, 5), {"m1@72,32", "m0@80,32"}},
        Case{"X10 drag and wheel",
             X10(2, 1, 1) + X10(34, 2, 1) + X10(65, 2, 1),
             {"m2@0,0", "m2@8,0", "w1:2@8,0"}},
        Case{"urxvt encoding", "\x1b[32;5;6M\x1b[35;5;6M", {"m1@32,40", "m0@32,40"}}));

TEST(InputDecoder, LoneEscIsKnownAfterTheDelayAndNotBefore) {
  InputDecoder decoder({Millis(25), true});
  std::vector<InputEvent> out;
  decoder.Feed("\x1b", Millis(1000), out);
  EXPECT_TRUE(out.empty());
  ASSERT_TRUE(decoder.Deadline());
  // 1000 + 25: the deadline itself already counts as expired, one millisecond earlier does not.
  EXPECT_EQ(*decoder.Deadline(), Millis(1025));
  decoder.Expire(Millis(1024), out);
  EXPECT_TRUE(out.empty());
  decoder.Expire(Millis(1025), out);
  EXPECT_EQ(Describe(out), std::vector<std::string>{"^["});
  EXPECT_FALSE(decoder.Deadline());
  out.clear();
  // The Esc has been delivered by now, so this letter must stand alone and not join it as an Alt
  // key.
  decoder.Feed("a", Millis(1030), out);
  EXPECT_EQ(Describe(out), std::vector<std::string>{"a"});
}

TEST(InputDecoder, SequencesSplitAcrossReadsComeOutWhole) {
  struct Split {
    std::vector<std::string> parts;
    std::vector<std::string> events;
  };
  for (const Split& s : std::vector<Split>{
           {{"\x1b", "[A"}, {"0:72"}},
           {{"\x1b[", "1", "5~"}, {"0:63"}},
           {{"\x1b[<0;1", "0;5M"}, {"m1@72,32"}},
           {{"\x1b[M", " ", "*%"}, {"m1@72,32"}},
           {{"\xc3", "\xa9"}, {"#130"}},
           {{"x\x1b", "O", "P"}, {"x", "0:59"}},
       }) {
    InputDecoder decoder({Millis(25), true});
    std::vector<InputEvent> out;
    Millis t(0);
    for (const std::string& part : s.parts) {
      decoder.Feed(part, t, out);
      // With three parts the last is fed at 20, still within 25 of the first, so no Expire in
      // between may break the sequence up.
      t += Millis(10);  // each part well inside the Esc delay of the one before
      decoder.Expire(t, out);
    }
    EXPECT_EQ(Describe(out), s.events) << s.parts[0];
  }
}

// What a cut-off sequence turns into depends on how far it got: Esc and one letter is an Alt key,
// a longer run falls apart into its single keys, and an incomplete UTF-8 character becomes one
// "?".
TEST(InputDecoder, UnfinishedSequencesBecomeKeysWhenTheDelayPasses) {
  for (const auto& [bytes, events] : std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"\x1bO", {"0:24"}},  // Alt-O
           {"\x1b[", {"["}},
           {"\x1b[12", {"^[", "[", "1", "2"}},
           {"\xe2\x82", {"?"}},
       }) {
    InputDecoder decoder({Millis(25), true});
    std::vector<InputEvent> out;
    decoder.Feed(bytes, Millis(0), out);
    EXPECT_TRUE(out.empty());
    decoder.Expire(Millis(25), out);
    EXPECT_EQ(Describe(out), events);
  }
}

TEST(InputDecoder, EscDelayIsHonoured) {
  InputDecoder decoder({Millis(300), true});
  std::vector<InputEvent> out;
  decoder.Feed("\x1b", Millis(0), out);
  decoder.Expire(Millis(299), out);
  EXPECT_TRUE(out.empty());
  // Esc is still held, so these two bytes complete it to cursor down.
  decoder.Feed("[B", Millis(250), out);
  EXPECT_EQ(Describe(out), std::vector<std::string>{"0:80"});
}

TEST(InputDecoder, Latin1TerminalsSendOneBytePerCharacter) {
  // With the second setting false, 0xE9 is a whole character; in UTF-8 it would only start one.
  EXPECT_EQ(DecodeAll("\xe9\xfc", {Millis(25), false}), (std::vector<std::string>{"#130", "#129"}));
}

// A cursor report and F3 with a modifier have the same form, Esc [ number ; number R. Only the
// first match after the request may be swallowed, or the second sequence here would be lost as a
// key.
TEST(InputDecoder, ALateCursorReportIsDroppedOnceAndF3StillWorks) {
  InputDecoder decoder({Millis(25), true});
  decoder.IgnoreNextCursorReport();
  std::vector<InputEvent> out;
  decoder.Feed("\x1b[7;2R\x1b[1;2R\x1bOR", Millis(0), out);
  EXPECT_EQ(Describe(out), (std::vector<std::string>{"0:61", "0:61"}));
}

TEST(InputDecoder, ResetForgetsHeldButtons) {
  InputDecoder decoder({Millis(25), true});
  std::vector<InputEvent> out;
  decoder.Feed("\x1b[<0;1;1M", Millis(0), out);
  EXPECT_EQ(decoder.Buttons(), 1);
  // No release was fed, so without the reset button 1 would stay down in later events.
  decoder.Reset();
  EXPECT_EQ(decoder.Buttons(), 0);
}

}  // namespace
}  // namespace temprix
