// The graphics mode on a terminal without sixel: the picture drawn in braille cells in
// place of the text screen, and the text screen back in full afterwards.
#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "platform/graphics_output.h"
#include "platform/terminal.h"
#include "screens/title/title_logo.h"
#include "tests/terminal/pty_terminal.h"

namespace temprix {
namespace {

using testing::PtyTerminal;
using testing::VtScreen;

TerminalOptions Unicode16Colours(const PtyTerminal& pty) {
  TerminalOptions o;
  o.fd = pty.Slave();
  TerminalEnvironment env;
  env.term = "xterm";
  env.locale = "en_US.UTF-8";
  o.environment = env;
  o.handleSignals = false;
  o.queryTerminal = false;
  return o;
}

TEST(TerminalGraphics, BrailleCellsStandInForTheTextScreenUntilTheModeEnds) {
  PtyTerminal pty;
  SystemClock clock;
  MouseDriver mouse;
  TerminalConsole console(clock, Unicode16Colours(pty));
  TextScreen text;
  text.Locate(11, 8);
  text.Print("TEXT MODE");
  console.Present(text, mouse);

  Graphics g;
  g.SetColors(1, 1);
  for (Graphics::Point corner : LogoCorners()) DrawLogoPass(g, corner);
  g.Locate(21, 9);
  g.Print("TEMPRIX  -  Version 1.50S");
  ASSERT_TRUE(console.ShowGraphics(g));
  console.Present(text, mouse);  // left alone while the picture is up
  pty.Sync();
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.Row(21, 17, 41), "TEMPRIX  -  Version 1.50S");
    EXPECT_EQ(vt.Row(11, 16, 24), "⡷⠶⠶⠶⣿⣿⣿⣿⡷");  // the ribbed block
    EXPECT_EQ(vt.Text(4, 16), "⡏");              // the corner of pass 11 at (60, 24)
    EXPECT_EQ(vt.Row(11, 8, 15), std::string(8, ' ')) << "no text mode under the picture";
    VTermScreenCell cell = vt.Cell(1, 1);
    EXPECT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 4) << "blue";
    EXPECT_FALSE(vt.cursorVisible);
  });

  // The picture stays until the text screen replaces it in one write: a clear of its own
  // would show the terminal's default black between the two (a black frame in a browser).
  console.EndGraphics();
  pty.Sync();
  pty.With([](VtScreen& vt) {
    VTermScreenCell cell = vt.Cell(1, 1);
    EXPECT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx == 4) << "still blue";
  });
  console.Present(text, mouse);
  pty.Sync();
  pty.With([](VtScreen& vt) {
    EXPECT_EQ(vt.Row(11, 8, 16), "TEXT MODE");
    EXPECT_EQ(vt.Row(21), std::string(80, ' '));
    EXPECT_EQ(vt.Row(4, 16, 16), " ");
  });
}

TEST(TerminalGraphics, EachPassSendsOnlyTheCellsItChanged) {
  GraphicsDisplay display;
  display.unicode = true;
  display.depth = ColorDepth::Xterm256;
  GraphicsPainter painter;
  VtScreen passByPass;
  Graphics g;
  g.SetColors(1, 1);
  std::optional<std::string> first = painter.Bytes(g, display);
  ASSERT_TRUE(first);
  passByPass.Feed(*first);
  EXPECT_EQ(painter.Bytes(g, display), "") << "nothing changed, nothing sent";

  size_t later = 0;
  for (Graphics::Point corner : LogoCorners()) {
    DrawLogoPass(g, corner);
    std::string pass = painter.Bytes(g, display).value_or("");
    EXPECT_LT(pass.size(), GraphicsBytes(g, display)->size());
    later += pass.size();
    passByPass.Feed(pass);
  }
  g.Locate(21, 9);
  g.Print("TEMPRIX  -  Version 1.50S");
  std::string text = painter.Bytes(g, display).value_or("");
  EXPECT_LT(text.size(), 200u) << "one row's text, not a picture";
  passByPass.Feed(text);
  // All the passes together cost less than two whole pictures, where each used to be one.
  EXPECT_LT(later, 2 * GraphicsBytes(g, display)->size());

  // What the terminal shows in the end is the whole picture, cell for cell and colour for
  // colour.
  VtScreen whole;
  whole.Feed(*GraphicsBytes(g, display));
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(passByPass.Row(row), whole.Row(row)) << row;
    for (int col = 1; col <= 80; ++col) {
      VTermScreenCell a = passByPass.Cell(row, col), b = whole.Cell(row, col);
      ASSERT_TRUE(vterm_color_is_equal(&a.fg, &b.fg) && vterm_color_is_equal(&a.bg, &b.bg))
          << row << "," << col;
    }
  }
  // A terminal that lost the picture gets it whole again.
  painter.Forget();
  EXPECT_EQ(painter.Bytes(g, display), GraphicsBytes(g, display));
}

// In a larger window the picture stands where the text screen stands, in the middle; the
// passes after the first land there too.
TEST(TerminalGraphics, ThePictureIsCentredInALargerWindow) {
  GraphicsDisplay display;
  display.unicode = true;
  display.depth = ColorDepth::Xterm256;
  display.cols = 120, display.rows = 40;
  GraphicsPainter painter;
  VtScreen vt(40, 120);
  Graphics g;
  g.SetColors(1, 1);
  vt.Feed(painter.Bytes(g, display).value_or(""));
  for (Graphics::Point corner : LogoCorners()) {
    DrawLogoPass(g, corner);
    vt.Feed(painter.Bytes(g, display).value_or(""));
  }
  g.Locate(21, 9);
  g.Print("TEMPRIX  -  Version 1.50S");
  vt.Feed(painter.Bytes(g, display).value_or(""));
  // 7 rows above the screen and 20 columns left of it.
  EXPECT_EQ(vt.Row(28, 37, 61), "TEMPRIX  -  Version 1.50S");
  EXPECT_EQ(vt.Row(18, 36, 44), "⡷⠶⠶⠶⣿⣿⣿⣿⡷");
  EXPECT_EQ(vt.Text(11, 36), "⡏");
  EXPECT_EQ(vt.Row(4, 1, 120), std::string(120, ' '));
  VtScreen whole(40, 120);
  whole.Feed(*GraphicsBytes(g, display));
  for (int row = 1; row <= 40; ++row) EXPECT_EQ(vt.Row(row, 1, 120), whole.Row(row, 1, 120)) << row;

  // A terminal without background colour erase (its clear leaves the default colours, here
  // with the pen reset around it) gets the surround written in the picture's background.
  display.backColorErase = false;
  std::string bytes = *GraphicsBytes(g, display);
  const std::string clear = "\x1b[2J";
  bytes.replace(bytes.find(clear), clear.size(),
                "\x1b"
                "7\x1b[0m\x1b[2J\x1b"
                "8");
  VtScreen plain(40, 120);
  plain.Feed(bytes);
  VTermScreenCell screenCorner = plain.Cell(8, 21);
  for (auto [row, col] : {std::pair{1, 1}, {40, 120}, {20, 5}, {20, 110}}) {
    VTermScreenCell cell = plain.Cell(row, col);
    EXPECT_TRUE(vterm_color_is_equal(&cell.bg, &screenCorner.bg)) << row << "," << col;
  }
}

TEST(TerminalGraphics, NoPictureWhereTheTerminalShowsNoBraille) {
  PtyTerminal pty;
  SystemClock clock;
  TerminalOptions o = Unicode16Colours(pty);
  o.environment->locale = "C";
  TerminalConsole console(clock, o);
  ASSERT_FALSE(console.Caps().unicode);
  EXPECT_FALSE(console.ShowGraphics(Graphics{}));
  // A window below 80x25 keeps its size notice.
  PtyTerminal small(20, 70);
  TerminalConsole tooSmall(clock, Unicode16Colours(small));
  EXPECT_FALSE(tooSmall.ShowGraphics(Graphics{}));
}

}  // namespace
}  // namespace temprix
