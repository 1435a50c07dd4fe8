#include "platform/terminal_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "platform/cp437.h"
#include "platform/vga_palette.h"
#include "tests/terminal/vt_screen.h"

namespace temprix {
namespace {

using testing::VtScreen;

// A foreground runs from 0 to 31, where 16 is the blink bit on top of the sixteen colours; the
// default is steady white on blue.
TerminalFrame BlankFrame(std::uint8_t fg = 15, std::uint8_t bg = 1) {
  TerminalFrame f;
  for (Cell& c : f.cells) c = Cell{' ', fg, bg};
  return f;
}

// Row and column are 1-based. Nothing wraps or clips here, so the text must end by column 80.
void PutText(TerminalFrame& f, int row, int col, std::string_view cp437, std::uint8_t fg = 15,
             std::uint8_t bg = 1) {
  for (char ch : cp437) f.At(row, col++) = Cell{static_cast<std::uint8_t>(ch), fg, bg};
}

// The frame of the main program's screen: double lines with joints, in white on blue.
TerminalFrame FramedScreen() {
  TerminalFrame f = BlankFrame();
  std::string top(79, '\xCD'), bottom(79, '\xCD');
  // Index 0 lands in column 1, so the joint at index 15 shows in column 16 and the corner at 78 in
  // column 79. Column 80 stays blank.
  top[0] = '\xC9', top[15] = '\xCB', top[78] = '\xBB';
  bottom[0] = '\xC8', bottom[78] = '\xBC';
  PutText(f, 1, 1, top);
  for (int r = 2; r <= 22; ++r) PutText(f, r, 1, "\xBA"), PutText(f, r, 79, "\xBA");
  PutText(f, 23, 1, bottom);
  PutText(f, 2, 72, "TIME");
  PutText(f, 3, 70, "09:00:00");
  PutText(f, 2, 24, "WORKING", 15 + 16, 1);
  f.cursorRow = 23, f.cursorCol = 2;
  return f;
}

// Whether libvterm's colour is the one the writer should have sent for a VGA colour.
bool ColorMatches(const VTermColor& c, ColorDepth depth, int vga) {
  switch (depth) {
    case ColorDepth::TrueColor: {
      Rgb want = VgaColor(vga);
      return VTERM_COLOR_IS_RGB(&c) && c.rgb.red == want.r && c.rgb.green == want.g &&
             c.rgb.blue == want.b;
    }
    case ColorDepth::Xterm256: {
      // The nearest colours are worked out once and kept, because ExpectShows asks for two colours
      // in each of up to 2,000 cells per frame.
      static const std::array<int, 16> nearest = [] {
        std::array<int, 16> n{};
        for (int i = 0; i < 16; ++i) n[static_cast<std::size_t>(i)] = NearestXterm256(VgaColor(i));
        return n;
      }();
      return VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx == nearest[static_cast<std::size_t>(vga)];
    }
    case ColorDepth::Ansi16:
      // AnsiColor drops the bright bit, so it is added back: 14 becomes 3 + 8 = 11.
      return VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx == AnsiColor(vga) + (vga & 8);
    case ColorDepth::None:
      // Without colour there is nothing to compare, so any colour passes.
      return true;
  }
  return false;
}

std::string Glyph(std::uint8_t code) {
  std::string s;
  AppendUtf8(s, Cp437ToUnicode(code));
  return s;
}

// Every cell of the emulator against the frame: character, colours, blink; and the cursor.
void ExpectShows(const VtScreen& vt, const TerminalFrame& f, ColorDepth depth) {
  // Stops after five bad cells. One wrong cursor move can shift a whole screen, and thousands of
  // failures would bury the first.
  int mismatches = 0;
  for (int r = 1; r <= 25 && mismatches < 5; ++r) {
    for (int c = 1; c <= 80 && mismatches < 5; ++c) {
      const Cell& want = f.At(r, c);
      VTermScreenCell got = vt.Cell(r, c);
      // The blink bit is masked off before the colours are compared and checked on its own against
      // the emulator's attribute.
      bool ok = vt.Text(r, c) == Glyph(want.ch) && ColorMatches(got.fg, depth, want.fg & 15) &&
                ColorMatches(got.bg, depth, want.bg & 15) &&
                static_cast<bool>(got.attrs.blink) == ((want.fg & 16) != 0);
      if (!ok) {
        ++mismatches;
        ADD_FAILURE() << "cell " << r << "," << c << " shows '" << vt.Text(r, c) << "' blink "
                      << got.attrs.blink << ", want code " << int(want.ch) << " fg " << int(want.fg)
                      << " bg " << int(want.bg);
      }
    }
  }
  // While the cursor is hidden its position is not compared, since nobody can see it.
  if (f.cursorShape != CursorShape::Hidden) {
    EXPECT_EQ(vt.Cursor(), std::pair(f.cursorRow, f.cursorCol));
    EXPECT_TRUE(vt.cursorVisible);
  } else {
    EXPECT_FALSE(vt.cursorVisible);
  }
}

// A terminal without background colour erase: its clear leaves the default colours,
// whatever the pen. libvterm erases in the pen's background, so each clear is run with the
// pen reset and then restored.
std::string WithoutBackgroundErase(std::string bytes) {
  const std::string clear = "\x1b[2J";
  for (std::size_t at = bytes.find(clear); at != std::string::npos;
       at = bytes.find(clear, at + 12)) {
    bytes.replace(at, clear.size(),
                  "\x1b"
                  "7\x1b[0m\x1b[2J\x1b"
                  "8");
  }
  return bytes;
}

class WriterDepthTest : public ::testing::TestWithParam<ColorDepth> {};

TEST_P(WriterDepthTest, EveryGlyphColourAndBlinkReadsBackFromTheTerminal) {
  TerminalFrame f = BlankFrame(7, 0);
  // All 256 codes on rows 1 to 4, then every foreground on every background, blinking on
  // the odd rows.
  for (int code = 0; code < 256; ++code) {
    // 80 codes to a row: 255 goes to row 1 + 3 = 4, column 1 + 15 = 16.
    f.At(1 + code / 80, 1 + code % 80) = Cell{static_cast<std::uint8_t>(code), 7, 0};
  }
  for (int bg = 0; bg < 8; ++bg) {
    for (int fg = 0; fg < 16; ++fg) {
      f.At(6 + bg, 1 + fg) =
          Cell{'A', static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
      // Adding 16 makes all of rows 15 to 22 blink, while the same colour pairs in rows 6 to 13
      // are steady.
      f.At(15 + bg, 1 + fg) =
          Cell{0xDB, static_cast<std::uint8_t>(fg + 16), static_cast<std::uint8_t>(bg)};
    }
  }
  f.cursorRow = 12, f.cursorCol = 40;
  TerminalWriter writer({GetParam(), true, true});
  VtScreen vt;
  vt.Feed(writer.Render(f));
  ExpectShows(vt, f, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Depths, WriterDepthTest,
                         ::testing::Values(ColorDepth::TrueColor, ColorDepth::Xterm256,
                                           ColorDepth::Ansi16));

TEST(TerminalWriter, OneChangedCellCostsFewBytesAndKeepsTheScreenRight) {
  TerminalWriter writer({ColorDepth::TrueColor, true, true});
  VtScreen vt;
  TerminalFrame f = FramedScreen();
  vt.Feed(writer.Render(f));
  // Feeding the first output did not change the frame, so there is nothing left to send, not even
  // a cursor move.
  EXPECT_EQ(writer.Render(f), "") << "an unchanged frame writes nothing";

  // The time starts in column 70, so column 77 is its last digit.
  f.At(3, 77) = Cell{'1', 15, 1};  // the clock ticks
  std::string bytes = writer.Render(f);
  EXPECT_LE(bytes.size(), 32u) << bytes.size();
  vt.Feed(bytes);
  ExpectShows(vt, f, ColorDepth::TrueColor);

  // A box character next to the cursor's resting place, in another colour.
  f.At(23, 3) = Cell{0xCA, 14, 1};
  bytes = writer.Render(f);
  EXPECT_LE(bytes.size(), 40u) << bytes.size();
  vt.Feed(bytes);
  ExpectShows(vt, f, ColorDepth::TrueColor);
}

TEST(TerminalWriter, RandomEditsKeepTheTerminalInStep) {
  // Runs, gaps, colour and blink changes, wide glyphs, cursor moves: after every frame the
  // emulator must show exactly the frame.
  std::mt19937 rng(20260615);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Now and then the whole screen is cleared to a blank, which a terminal with background
  // colour erase gets as a clear; one without it gets as written blanks.
  for (bool erase : {true, false}) {
    for (ColorDepth depth : {ColorDepth::TrueColor, ColorDepth::Xterm256, ColorDepth::Ansi16}) {
      SCOPED_TRACE(erase ? "erase" : "no erase");
      TerminalWriter writer({depth, true, true, erase});
      VtScreen vt;
      TerminalFrame f = FramedScreen();
      for (int step = 0; step < 150; ++step) {
        if (pick(0, 15) == 0) {
          f.cells.fill(Cell{' ', static_cast<std::uint8_t>(pick(0, 15)),
                            static_cast<std::uint8_t>(pick(0, 7))});
        }
        int edits = pick(1, 6);
        for (int e = 0; e < edits; ++e) {
          int row = pick(1, 25), col = pick(1, 80), len = pick(1, 12);
          auto fg = static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(0, 31) : 15);
          auto bg = static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(0, 7) : 1);
          for (int k = 0; k < len && col + k <= 80; ++k) {
            auto ch = static_cast<std::uint8_t>(pick(0, 1) ? pick(32, 126) : pick(0, 255));
            f.At(row, col + k) = Cell{ch, fg, bg};
          }
        }
        f.cursorRow = pick(1, 25), f.cursorCol = pick(1, 80);
        f.cursorShape = static_cast<CursorShape>(pick(0, 2));
        std::string bytes = writer.Render(f);
        vt.Feed(erase ? bytes : WithoutBackgroundErase(bytes));
        ExpectShows(vt, f, depth);
        if (HasFailure()) return;
      }
    }
  }
}

TEST(TerminalWriter, CursorShapeAndVisibilityFollowTheScreen) {
  TerminalWriter writer({ColorDepth::TrueColor, true, true});
  VtScreen vt;
  TerminalFrame f = FramedScreen();
  f.cursorShape = CursorShape::Underline;
  vt.Feed(writer.Render(f));
  EXPECT_EQ(vt.cursorShape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
  f.cursorShape = CursorShape::Block;
  // Shape and position change in the same frame, so one must not hide the other from the writer.
  f.cursorRow = 20, f.cursorCol = 1;
  vt.Feed(writer.Render(f));
  EXPECT_EQ(vt.cursorShape, VTERM_PROP_CURSORSHAPE_BLOCK);
  EXPECT_EQ(vt.Cursor(), std::pair(20, 1));
  f.cursorShape = CursorShape::Hidden;
  vt.Feed(writer.Render(f));
  EXPECT_FALSE(vt.cursorVisible);
}

TEST(TerminalWriter, InvalidateClearsAndRepaintsWhatAnotherProgramLeft) {
  TerminalWriter writer({ColorDepth::TrueColor, true, true});
  VtScreen vt;
  TerminalFrame f = FramedScreen();
  vt.Feed(writer.Render(f));
  // These bytes go round the writer, which still believes its old frame is on the screen and would
  // send nothing for it.
  vt.Feed("\x1b[0m\x1b[5;10Hleft behind by a child\x1b[30;1H");
  writer.Invalidate();
  std::string bytes = writer.Render(f);
  // The attributes reset, then the clear, before any cell.
  EXPECT_EQ(bytes.rfind("\x1b[0m", 0), 0u);
  // If the clear were missing, find would return npos, the largest value, and the comparison would
  // fail.
  EXPECT_LT(bytes.find("\x1b[H\x1b[2J"), bytes.find("\x1b[2;"));
  vt.Feed(bytes);
  ExpectShows(vt, f, ColorDepth::TrueColor);
}

TEST(TerminalWriter, AfterAClearOnlyTheCellsThatAreNotBlankAreWritten) {
  // A page of a document as DOCPAGE shows it: a few short lines on a blue screen.
  for (ColorDepth depth : {ColorDepth::TrueColor, ColorDepth::Xterm256, ColorDepth::Ansi16}) {
    // Adds the depth's number to each failure in this round of the loop.
    SCOPED_TRACE(static_cast<int>(depth));
    TerminalWriter writer({depth, true, true});
    VtScreen vt;
    TerminalFrame page;
    // The blanks are blue, not the terminal's default. A clear that left them in another
    // background would fail in ExpectShows.
    page.cells.fill(Cell{' ', 14, 1});
    for (int r = 2; r <= 24; r += 2) {
      for (int c = 1; c <= 30; ++c) page.At(r, c) = Cell{'x', 14, 1};
    }
    page.cursorShape = CursorShape::Hidden;
    std::string bytes = writer.Render(page);
    vt.Feed(bytes);
    ExpectShows(vt, page, depth);
    // The 12 lines of text and their positioning; not the 1,640 blanks.
    EXPECT_LT(bytes.size(), 12u * 30 + 400) << "blank cells were written";

    // The program clears its screen as it ends: a clear, not 360 blanks one by one.
    TerminalFrame cleared;
    // Every one of the 2,000 cells changes, since the blue blanks turn black too. Only a clear
    // fits in the 60 bytes allowed below.
    cleared.cells.fill(Cell{' ', 7, 0});
    cleared.cursorRow = 1, cleared.cursorCol = 1;
    bytes = writer.Render(cleared);
    vt.Feed(bytes);
    ExpectShows(vt, cleared, depth);
    EXPECT_LT(bytes.size(), 60u);

    // A change of a few cells is still written as a change, not from a clear.
    cleared.At(5, 5) = Cell{'A', 7, 0};
    bytes = writer.Render(cleared);
    EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos);
    vt.Feed(bytes);
    ExpectShows(vt, cleared, depth);
  }
}

TEST(TerminalWriter, WithoutBackgroundEraseEveryCellOfTheWindowIsWritten) {
  struct Case {
    int rows, cols;
  } windows[] = {{25, 80}, {24, 80}, {40, 120}, {24, 100}};
  for (const Case& w : windows) {
    SCOPED_TRACE(std::to_string(w.cols) + "x" + std::to_string(w.rows));
    TerminalWriter writer({ColorDepth::Xterm256, true, true, false});
    writer.SetWindow(w.rows, w.cols);
    VtScreen vt(w.rows, w.cols);
    // Every cell of the window in the colour the screen gives it: the screen's cells their
    // own, the surround the border's.
    auto expectColoured = [&](const TerminalFrame& f) {
      int mismatches = 0;
      for (int r = 1; r <= w.rows && mismatches < 5; ++r) {
        for (int c = 1; c <= w.cols && mismatches < 5; ++c) {
          int sr = r - writer.Top(), sc = c - writer.Left();
          bool onScreen = sr >= 1 && sr <= writer.ShownRows() && sc >= 1 && sc <= 80;
          int want = onScreen ? f.At(sr, sc).bg : f.border;
          if (!ColorMatches(vt.Cell(r, c).bg, ColorDepth::Xterm256, want)) {
            ++mismatches;
            ADD_FAILURE() << "window cell " << r << "," << c << " lacks background " << want;
          }
        }
      }
    };
    // A page on blue with a few lines, then the screen cleared to another blank (a clear
    // would be the cheaper way there), then a repaint after another program.
    TerminalFrame page = BlankFrame(14, 1);
    page.border = 1;
    PutText(page, 2, 1, "A short line", 14, 1);
    PutText(page, 25, 1, " HELP", 14, 3);
    vt.Feed(WithoutBackgroundErase(writer.Render(page)));
    expectColoured(page);
    TerminalFrame cleared = BlankFrame(7, 4);
    cleared.border = 4;
    vt.Feed(WithoutBackgroundErase(writer.Render(cleared)));
    expectColoured(cleared);
    writer.Invalidate();
    vt.Feed("\x1b[0m\x1b[H\x1b[2J");
    vt.Feed(WithoutBackgroundErase(writer.Render(page)));
    expectColoured(page);
  }
}

TEST(TerminalWriter, WithoutUnicodeEveryGlyphIsAsciiAndLinesStayLines) {
  TerminalWriter writer({ColorDepth::Ansi16, false, true});
  VtScreen vt;
  TerminalFrame f = FramedScreen();
  for (int code = 0; code < 256; ++code) {
    // 64 codes to a row from column 5, so 0x80 (128) starts row 12, which is where "Cue" is read
    // back.
    f.At(10 + code / 64, 5 + code % 64) = Cell{static_cast<std::uint8_t>(code), 7, 0};
  }
  std::string bytes = writer.Render(f);
  // The cast matters: a signed char of 0x80 or more is negative and would pass the test.
  for (char b : bytes) ASSERT_LT(static_cast<unsigned char>(b), 0x80u);
  vt.Feed(bytes);
  // Corner and joint both become '+', in columns 1 and 16, and double lines become '='.
  EXPECT_EQ(vt.Row(1, 1, 17), "+==============+=");
  EXPECT_EQ(vt.Text(5, 1), "|");
  EXPECT_EQ(vt.Row(12, 5, 7), "Cue");  // 0x80 to 0x82: C, u and e with accents
}

TEST(TerminalWriter, WithoutColourOnlyReverseAndBlinkAreSent) {
  TerminalWriter writer({ColorDepth::None, true, true});
  VtScreen vt;
  TerminalFrame f = BlankFrame(7, 0);
  PutText(f, 2, 2, "plain", 7, 0);
  PutText(f, 2, 10, "blink", 7 + 16, 0);
  PutText(f, 2, 20, "bar", 0, 7);  // a light bar, as the mouse cursor shows
  // The pattern below must end in 'm', so a cursor move to column 40, which ends in 'H', is not
  // taken for a colour.
  std::string bytes = writer.Render(f);
  // No colour parameter in any SGR: 30-49 and 90-107 are colours.
  EXPECT_FALSE(std::regex_search(
      bytes, std::regex("\x1b\\[[0-9;]*\\b(3[0-9]|4[0-9]|9[0-7]|10[0-7])\\b[0-9;]*m")))
      << bytes;
  vt.Feed(bytes);
  VTermScreenCell plain = vt.Cell(2, 2), blink = vt.Cell(2, 10), bar = vt.Cell(2, 20);
  // Default colours prove that the frame's 7 on 0 was left to the terminal's own foreground and
  // background.
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&plain.fg) && VTERM_COLOR_IS_DEFAULT_BG(&plain.bg));
  EXPECT_FALSE(plain.attrs.reverse);
  EXPECT_TRUE(blink.attrs.blink);
  EXPECT_TRUE(bar.attrs.reverse);
}

TEST(TerminalFrame, MouseCursorSwapsTheColoursOfItsCellWhileShown) {
  TextScreen screen;
  screen.SetColor(14 + 16, 1);
  screen.Locate(13, 41);
  screen.Print("X");
  MouseDriver mouse;
  mouse.SetInstalled(true);
  std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  mouse.Call(ax, bx, cx, dx);  // reset: cursor at 320,96 (row 13, column 41), hidden
  // A hidden mouse cursor changes nothing: the cell keeps 14 + 16 = 30 on 1.
  EXPECT_EQ(TerminalFrame::Of(screen, mouse).At(13, 41), (Cell{'X', 30, 1}));
  // The registers were handed to the reset call, so the function number is set anew.
  ax = 1;
  mouse.Call(ax, bx, cx, dx);  // show
  TerminalFrame f = TerminalFrame::Of(screen, mouse);
  // The blink bit is lost in the swap, 30 turning into 14. A background can therefore go above 7
  // here, though the text colours in these tests stop there.
  EXPECT_EQ(f.At(13, 41), (Cell{'X', 1, 14}));
  // Only the cell under the pointer may change.
  EXPECT_EQ(f.At(13, 42), screen.At(13, 42));
}

}  // namespace
}  // namespace temprix
