/*
 * Works out what a terminal can do in stages and checks each one. ProfileFromEnvironment makes a
 * first profile from environment values, and ApplyTerminfo or ApplyQueryAnswers then corrects that
 * profile in place. The environments, capability records and answer strings are built by hand, so
 * no terminal is opened; only the ReadTerminfo test depends on the entries installed on the
 * machine. The last test covers the mapping of the sixteen VGA colours to xterm and ANSI numbers.
 */
#include "platform/terminal_profile.h"

#include <gtest/gtest.h>

#include "platform/terminfo.h"
#include "platform/vga_palette.h"

namespace temprix {
namespace {

// The defaults give a UTF-8 locale and an empty colorTerm, so a case names only what it varies.
// Fields not set here keep the struct's own defaults.
TerminalEnvironment Env(std::string term, std::string colorTerm = "",
                        std::string locale = "en_US.UTF-8") {
  TerminalEnvironment env;
  env.term = std::move(term);
  env.colorTerm = std::move(colorTerm);
  env.locale = std::move(locale);
  return env;
}

// The terminfo entry adds the erase and raises 16 colours to 256; it never lowers a depth,
// and no entry leaves the environment's view as it is.
TEST(TerminalProfile, TerminfoGivesTheEraseAndRaisesTheColours) {
  // The rows probe the limits: 88 colours are too few to leave Ansi16, 256 gives Xterm256, and
  // 16777216 goes no higher than that. xterm-direct already has TrueColor from its name and keeps
  // it although its entry says 8.
  struct Case {
    const char* term;
    std::optional<TerminfoCaps> caps;
    ColorDepth depth;
    bool erase;
  } cases[] = {
      {"screen", TerminfoCaps{false, 8}, ColorDepth::Ansi16, false},
      {"xterm", TerminfoCaps{true, 8}, ColorDepth::Ansi16, true},  // bright colours stay
      {"rxvt-unicode", TerminfoCaps{true, 88}, ColorDepth::Ansi16, true},
      {"my-term", TerminfoCaps{true, 256}, ColorDepth::Xterm256, true},
      {"wide", TerminfoCaps{false, 16777216}, ColorDepth::Xterm256, false},
      {"screen-256color", TerminfoCaps{false, 256}, ColorDepth::Xterm256, false},
      {"xterm-direct", TerminfoCaps{true, 8}, ColorDepth::TrueColor, true},
      {"vt100", TerminfoCaps{false, 0}, ColorDepth::Ansi16, false},
      {"unknown-term", std::nullopt, ColorDepth::Ansi16, true},
      {"unknown-256color", std::nullopt, ColorDepth::Xterm256, true},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh profile because ApplyTerminfo changes the one it is given.
    TerminalProfile p = ProfileFromEnvironment(Env(c.term), true);
    ApplyTerminfo(p, c.caps);
    EXPECT_EQ(p.depth, c.depth) << c.term;
    EXPECT_EQ(p.backColorErase, c.erase) << c.term;
  }
}

// The entries of ncurses' base set, which every Debian system has.
TEST(TerminalProfile, TerminfoEntriesAreReadWithoutATerminal) {
  std::optional<TerminfoCaps> screen = ReadTerminfo("screen-256color");
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->backColorErase);
  EXPECT_EQ(screen->colors, 256);
  std::optional<TerminfoCaps> xterm = ReadTerminfo("xterm");
  ASSERT_TRUE(xterm);
  EXPECT_TRUE(xterm->backColorErase);
  EXPECT_EQ(xterm->colors, 8);
  // An unknown or empty name gives no value instead of a default record, the nullopt case that
  // ApplyTerminfo leaves alone.
  EXPECT_FALSE(ReadTerminfo("no-such-terminal-here"));
  EXPECT_FALSE(ReadTerminfo(""));
}

TEST(TerminalProfile, ColourDepthComesFromColortermAndTerm) {
  struct Case {
    TerminalEnvironment env;
    ColorDepth depth;
  };
  TerminalEnvironment noColor = Env("xterm-256color", "truecolor");
  noColor.noColor = true;
  // COLORTERM counts only for certain values: "24bit" lifts tmux-256color to TrueColor, while
  // "yes" leaves the choice to TERM. A dumb terminal and noColor both override "truecolor".
  for (const Case& c : std::vector<Case>{
           {Env("xterm-256color", "truecolor"), ColorDepth::TrueColor},
           {Env("tmux-256color", "24bit"), ColorDepth::TrueColor},
           {Env("xterm-direct"), ColorDepth::TrueColor},
           {Env("xterm-256color"), ColorDepth::Xterm256},
           {Env("screen-256color", "yes"), ColorDepth::Xterm256},
           {Env("xterm"), ColorDepth::Ansi16},
           {Env("linux", "", "C"), ColorDepth::Ansi16},
           {Env("dumb", "truecolor"), ColorDepth::None},
           {Env(""), ColorDepth::None},
           {noColor, ColorDepth::None},
       }) {
    EXPECT_EQ(ProfileFromEnvironment(c.env, true).depth, c.depth) << c.env.term;
  }
}

TEST(TerminalProfile, UnicodeMouseAndCursorShapes) {
  TerminalProfile utf8 = ProfileFromEnvironment(Env("xterm-256color"), true);
  EXPECT_TRUE(utf8.unicode && utf8.utf8Input && utf8.mouse && utf8.cursorShapes);

  TerminalProfile latin = ProfileFromEnvironment(Env("xterm", "", "de_DE.ISO-8859-1"), true);
  EXPECT_FALSE(latin.unicode || latin.utf8Input);
  // The terminal's name is enough here, with an empty locale; the next line shows that the
  // spelling "utf8" without a hyphen counts too.
  EXPECT_TRUE(ProfileFromEnvironment(Env("xterm-kitty", "", ""), true).unicode);
  EXPECT_TRUE(ProfileFromEnvironment(Env("xterm", "", "C.utf8"), true).unicode);

  TerminalProfile console = ProfileFromEnvironment(Env("linux", "", "C"), true);
  EXPECT_FALSE(console.unicode);
  EXPECT_FALSE(console.cursorShapes);

  TerminalProfile dumb = ProfileFromEnvironment(Env("dumb"), true);
  EXPECT_FALSE(dumb.mouse || dumb.unicode);

  TerminalEnvironment mouseOff = Env("xterm");
  // Upper case is deliberate: the value must be recognised whatever its case.
  mouseOff.mouse = "OFF";
  EXPECT_FALSE(ProfileFromEnvironment(mouseOff, true).mouse);
  EXPECT_FALSE(ProfileFromEnvironment(Env("xterm"), false).mouse);
}

TEST(TerminalProfile, EscDelayFromTheEnvironment) {
  TerminalEnvironment env = Env("xterm");
  EXPECT_EQ(ProfileFromEnvironment(env, true).escDelay, Millis(25));
  // Zero is a valid delay, and 99999 is cut to 5000. Text that is not wholly a number falls back
  // to 25, so "10ms" does not become 10.
  for (const auto& [value, want] : std::vector<std::pair<std::string, int>>{
           {"100", 100}, {"0", 0}, {"99999", 5000}, {"abc", 25}, {"10ms", 25}}) {
    env.escDelay = value;
    EXPECT_EQ(ProfileFromEnvironment(env, true).escDelay, Millis(want)) << value;
  }
}

TEST(TerminalQuery, AnswersAreTakenOutAndTypedKeysKept) {
  // The cursor report names column 2, one past the start of the row, so the probe was 1 wide. The
  // 4 among the device attributes means sixel, and the closing status report sets finished.
  QueryAnswers a = ParseQueryAnswers("\x1b[14;2R\x1b[?62;4;9;22c\x1b[0n");
  EXPECT_TRUE(a.finished);
  EXPECT_EQ(a.probeWidth, 1);
  EXPECT_TRUE(a.sixel);
  EXPECT_EQ(a.rest, "");

  // Keys typed between the answers must survive in order, including the arrow key's own escape
  // sequence. Column 3 gives width 2, and without a status report the answers are not finished.
  QueryAnswers b = ParseQueryAnswers("x\x1b[3;3Rq\x1b[?1;2c\x1b[A");
  EXPECT_FALSE(b.finished);
  EXPECT_EQ(b.probeWidth, 2);
  EXPECT_FALSE(b.sixel);
  EXPECT_EQ(b.rest, "xq\x1b[A");

  QueryAnswers none = ParseQueryAnswers("");
  EXPECT_FALSE(none.finished || none.probeWidth || none.sixel);
}

TEST(TerminalQuery, ProbeWidthDecidesGlyphsAndInput) {
  struct Case {
    std::optional<int> width;
    bool unicode, utf8Input;
  };
  // Width 2 rules out only the drawn glyphs, width 3 rules out UTF-8 input as well, and a missing
  // answer keeps the environment's view.
  for (const Case& c : std::vector<Case>{{1, true, true},
                                         {2, false, true},  // ambiguous characters drawn wide
                                         {3, false, false},
                                         {std::nullopt, true, true}}) {
    TerminalProfile p = ProfileFromEnvironment(Env("xterm"), true);
    QueryAnswers a;
    a.probeWidth = c.width;
    ApplyQueryAnswers(p, a);
    EXPECT_EQ(p.unicode, c.unicode) << c.width.value_or(0);
    EXPECT_EQ(p.utf8Input, c.utf8Input) << c.width.value_or(0);
  }
}

TEST(VgaPalette, NearestColoursAreTheExpectedOnes) {
  // Results come from the colour cube, 16 + 36r + 6g + b, or the grey ramp from 232, not from the
  // first sixteen entries, whose shades users can change. Brown has levels 3, 1, 0: 16 + 108 + 6 =
  // 130.
  EXPECT_EQ(NearestXterm256(VgaColor(0)), 16);    // black
  EXPECT_EQ(NearestXterm256(VgaColor(1)), 19);    // 0000AA -> 0000af
  EXPECT_EQ(NearestXterm256(VgaColor(6)), 130);   // brown AA5500 -> af5f00
  EXPECT_EQ(NearestXterm256(VgaColor(8)), 240);   // 555555 -> grey 585858
  EXPECT_EQ(NearestXterm256(VgaColor(15)), 231);  // white
  for (int vga = 0; vga < 16; ++vga) {
    EXPECT_EQ(NearestXterm256OfVga(vga), NearestXterm256(VgaColor(vga))) << vga;
  }
  // ANSI numbering swaps red and blue.
  EXPECT_EQ(AnsiColor(1), 4);
  EXPECT_EQ(AnsiColor(4), 1);
  // The low three bits of 14 are 110, which reversed give 011, or 3; the bright bit is not part of
  // the result.
  EXPECT_EQ(AnsiColor(14), 3);
}

}  // namespace
}  // namespace temprix
