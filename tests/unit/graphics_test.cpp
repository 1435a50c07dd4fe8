// The 320x200 graphics mode: line drawing from the pen, the text grid, the title logo's
// pixels, and the two ways a terminal is shown the picture (sixel image, braille cells).
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "platform/braille_picture.h"
#include "platform/cp437.h"
#include "platform/graphics.h"
#include "platform/graphics_image.h"
#include "platform/graphics_output.h"
#include "platform/sixel_image.h"
#include "screens/title/title_logo.h"
#include "tests/support/png_file.h"

#if __has_include(<sixel.h>)
#include <sixel.h>
#define TEMPRIX_TEST_SIXEL 1
#endif

namespace temprix {
namespace {

using Point = Graphics::Point;

// The lit pixels of a picture, for comparing shapes.
std::set<std::pair<int, int>> Lit(const Graphics& g) {
  std::set<std::pair<int, int>> lit;
  for (int y = 0; y < Graphics::kHeight; ++y)
    for (int x = 0; x < Graphics::kWidth; ++x)
      if (g.PixelAt(x, y) != 0) lit.insert({x, y});
  return lit;
}

Graphics TitlePicture() {
  Graphics g;
  g.SetColors(1, 1);
  for (Point corner : LogoCorners()) DrawLogoPass(g, corner);
  g.Locate(21, 9);
  g.Print("TEMPRIX  -  Version 1.50S");
  return g;
}

TEST(GraphicsMode, LinesRunFromThePenAndIncludeBothEnds) {
  Graphics g;
  EXPECT_EQ(g.Pen(), (Point{160, 100}));
  g.LineTo({163, 100}, 3);
  EXPECT_EQ(g.Pen(), (Point{163, 100}));
  g.LineTo({163, 98}, 2);
  EXPECT_EQ(Lit(g), (std::set<std::pair<int, int>>{
                        {160, 100}, {161, 100}, {162, 100}, {163, 100}, {163, 99}, {163, 98}}));
  EXPECT_EQ(g.PixelAt(163, 99), 2);

  // A diagonal lights one pixel per step, ends included, whichever way it is drawn.
  Graphics d;
  d.Line({10, 20}, {4, 14}, 1);
  for (int i = 0; i <= 6; ++i) EXPECT_EQ(d.PixelAt(4 + i, 14 + i), 1) << i;
  EXPECT_EQ(Lit(d).size(), 7u);

  // Off-screen parts are clipped; reads off the screen give the background.
  Graphics c;
  c.Line({-5, -5}, {2, 2}, 3);
  EXPECT_EQ(Lit(c), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));
  EXPECT_EQ(c.PixelAt(-1, 0), 0);
  EXPECT_EQ(c.PixelAt(320, 0), 0);
  c.Line({319, 199}, {330, 199}, 3);
  EXPECT_EQ(c.PixelAt(319, 199), 3);
}

TEST(GraphicsMode, BoxOutlinesTheRectangleAndLeavesThePenAtItsSecondCorner) {
  Graphics g;
  g.Box({10, 5}, {14, 8}, 3);
  EXPECT_EQ(g.Pen(), (Point{14, 8}));
  std::set<std::pair<int, int>> expected;
  for (int x = 10; x <= 14; ++x) expected.insert({x, 5}), expected.insert({x, 8});
  for (int y = 5; y <= 8; ++y) expected.insert({10, y}), expected.insert({14, y});
  EXPECT_EQ(Lit(g), expected);
}

TEST(GraphicsMode, ColoursOfTheSecondPaletteOnBlue) {
  Graphics g;
  g.SetColors(1, 1);
  EXPECT_EQ(g.VgaColorOf(0), 1);
  EXPECT_EQ(g.VgaColorOf(1), 3);
  EXPECT_EQ(g.VgaColorOf(2), 5);
  EXPECT_EQ(g.VgaColorOf(3), 15);
  g.SetColors(0, 0);
  EXPECT_EQ(g.VgaColorOf(3), 6);
}

TEST(GraphicsMode, PrintSetsCharactersOnTheFortyColumnGrid) {
  Graphics g;
  g.SetPixel(64, 160, 2);  // under the text: printing paints the whole cell
  g.Locate(21, 38);
  g.Print("TEMPRIX");
  EXPECT_EQ(g.TextAt(21, 38), 'T');
  EXPECT_EQ(g.TextAt(21, 40), 'M');
  EXPECT_EQ(g.TextAt(21, 37), 0);
  EXPECT_EQ(g.TextAt(22, 1), 0);  // cut off at column 40, not wrapped
  // The T's bar: six pixels lit from the cell's left edge, row 21 starting at y = 160.
  for (int x = 296; x < 296 + 8; ++x) EXPECT_EQ(g.PixelAt(x, 160), x < 302 ? 3 : 0) << x;
  g.Locate(21, 9);
  g.Print(" ");
  EXPECT_EQ(g.PixelAt(64, 160), 0);
  EXPECT_EQ(g.TextAt(21, 9), ' ');
  // Every character of the version line has a glyph.
  for (char ch : std::string("TEMPRIX-Version1.50S")) {
    Graphics one;
    one.Print(std::string(1, ch));
    EXPECT_FALSE(Lit(one).empty()) << ch;
  }
  g.Cls();
  EXPECT_EQ(g.TextAt(21, 9), 0);
  EXPECT_TRUE(Lit(g).empty());
}

TEST(TitleLogo, ElevenPassesPileIntoARibbedBlockWithTheLastStandingClear) {
  Graphics g;
  std::array<Point, kLogoPasses> corners = LogoCorners();
  EXPECT_EQ(corners[0], (Point{60, 85}));
  EXPECT_EQ(corners[9], (Point{60, 58}));
  EXPECT_EQ(corners[10], (Point{60, 24}));
  for (Point corner : corners) DrawLogoPass(g, corner);

  auto inBlock = [](int y) { return y >= 58 && y <= 115; };
  auto inTop = [](int y) { return y >= 24 && y <= 54; };
  for (int y = 0; y < Graphics::kHeight; ++y) {
    bool edge = inBlock(y) || inTop(y);
    // The boxes' left and right edges: one run for the block, one for pass 11.
    EXPECT_EQ(g.PixelAt(60, y), edge ? 3 : 0) << "left edge, y " << y;
    EXPECT_EQ(g.PixelAt(165, y), edge ? 3 : 0) << "right edge, y " << y;
    // Inside the boxes, left of the wordmark: the ribs every 3 pixels (the top and
    // bottom edges of passes 1-10) and pass 11's own top and bottom.
    bool rib = (inBlock(y) && (y - 58) % 3 == 0) || y == 24 || y == 54;
    for (int x = 61; x <= 76; ++x) ASSERT_EQ(g.PixelAt(x, y), rib ? 3 : 0) << x << "," << y;
  }
  for (int x = 60; x <= 165; ++x) {
    EXPECT_EQ(g.PixelAt(x, 24), 3) << x;
    EXPECT_EQ(g.PixelAt(x, 54), 3) << x;
    EXPECT_EQ(g.PixelAt(x, 58), 3) << x;
    EXPECT_EQ(g.PixelAt(x, 115), 3) << x;
  }

  // Everything stays in the boxes' rows and within the wordmark's reach; the gap between
  // pass 10 and pass 11 is clear.
  bool wordmarkInside = false, wordmarkRight = false;
  for (auto [x, y] : Lit(g)) {
    ASSERT_TRUE(inBlock(y) || inTop(y)) << x << "," << y;
    ASSERT_GE(x, 60);
    ASSERT_LE(x, 60 + kWordmarkReach);
    if (inTop(y) && y != 24 && y != 54) {
      wordmarkInside |= x > 60 && x < 165;
      wordmarkRight |= x > 165;
    }
  }
  EXPECT_TRUE(wordmarkInside);
  EXPECT_TRUE(wordmarkRight);

  // Each pass draws the same shape, moved.
  Graphics first, last;
  DrawLogoPass(first, corners[0]);
  DrawLogoPass(last, corners[10]);
  std::set<std::pair<int, int>> moved;
  for (auto [x, y] : Lit(first)) moved.insert({x, y - 61});
  EXPECT_EQ(Lit(last), moved);
}

TEST(TitleLogo, PictureForAPersonToLookAt) {
  Graphics g = TitlePicture();
  IndexedImage image = ScaledImage(g, 2);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 480);
  std::filesystem::path path = testing::PictureDir() / "title_logo.png";
  testing::WritePng(path, image);
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  // And the character picture a terminal without sixel gets.
  std::ofstream text(testing::PictureDir() / "title_logo_braille.txt");
  std::vector<PictureCell> cells = BrailleCells(g);
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) text << cells[static_cast<std::size_t>(r * 80 + c)].glyph;
    text << "\n";
  }
}

TEST(GraphicsDisplay, ScaledImageKeepsTheFourToThreeShape) {
  Graphics g;
  g.SetColors(1, 1);
  g.SetPixel(1, 2, 3);
  IndexedImage image = ScaledImage(g, 2);
  EXPECT_EQ(image.palette[0], VgaColor(1));
  EXPECT_EQ(image.palette[3], VgaColor(15));
  // Pixel (1,2) becomes 2 wide and 2 or 3 high (rows 2*1.2*2 = 4.8 to 7.2).
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(image.At(x, y), (x >= 2 && x < 4 && y >= 5 && y <= 7) ? 3 : 0) << x << "," << y;
}

TEST(GraphicsDisplay, BrailleCellsShowTwoByTwoPixelsPerDotAndTheTextAsText) {
  Graphics g;
  g.SetColors(1, 1);
  g.SetPixel(0, 0, 3);  // dot 1 of cell (1,1)
  g.SetPixel(3, 7, 3);  // dot 8 of cell (1,1)
  g.SetPixel(6, 2, 2);  // dot 5 of cell (1,2), magenta
  g.Locate(21, 9);
  g.Print("TEMPRIX  -  Version 1.50S");
  std::vector<PictureCell> cells = BrailleCells(g);
  ASSERT_EQ(cells.size(), 2000u);
  auto at = [&](int row, int col) {
    return cells[static_cast<std::size_t>((row - 1) * 80 + col - 1)];
  };
  EXPECT_EQ(at(1, 1), (PictureCell{"\u2881", 15, 1}));
  EXPECT_EQ(at(1, 2), (PictureCell{"\u2810", 5, 1}));
  EXPECT_EQ(at(1, 3), (PictureCell{" ", 15, 1}));
  std::string row21;
  for (int c = 1; c <= 80; ++c) row21 += at(21, c).glyph;
  EXPECT_EQ(row21, std::string(16, ' ') + "TEMPRIX  -  Version 1.50S" + std::string(39, ' '));
}

// A cell worked out pixel by pixel, as the dots are described: each dot lit where any of its
// 2x2 pixels is, the colour the one most lit pixels have (the lowest on a tie), white when
// nothing is lit.
PictureCell CellByHand(const Graphics& g, int row, int col) {
  static constexpr int kBit[2][4] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
  int bits = 0;
  int count[4] = {};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 4; ++x) {
      int v =
          g.Pixels()[static_cast<std::size_t>(((row - 1) * 8 + y) * 320 + (col - 1) * 4 + x)] & 3;
      if (v == 0) continue;
      ++count[v];
      bits |= kBit[x / 2][y / 2];
    }
  }
  int value = 3;
  if (bits != 0) {
    value = 1;
    for (int v = 2; v < 4; ++v) value = count[v] > count[value] ? v : value;
  }
  PictureCell cell{" ", g.VgaColorOf(value), g.VgaColorOf(0)};
  if (bits != 0) {
    cell.glyph.clear();
    AppendUtf8(cell.glyph, static_cast<char32_t>(0x2800 + bits));
  }
  return cell;
}

TEST(GraphicsDisplay, EveryCellHasTheDotsAndColourOfItsPixels) {
  Graphics g;
  g.SetColors(1, 1);
  // Pixels of every value in every place, sparse in some cells and dense in others.
  std::uint32_t seed = 12345;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      seed = seed * 1103515245u + 12345u;
      int density = (x / 4 + y / 8) % 4;
      int v = static_cast<int>((seed >> 16) % 4);
      g.SetPixel(x, y, static_cast<int>((seed >> 20) % 4) < density ? v : 0);
    }
  }
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      ASSERT_EQ(BrailleCellAt(g, row, col), CellByHand(g, row, col)) << row << "," << col;
    }
  }
}

TEST(GraphicsDisplay, SixelScaleFitsTheTextScreensPlace) {
  struct Case {
    int cols, rows, width, height, scale;
  } cases[] = {
      {80, 25, 800, 500, 2},     // 10x20 cells: 800 x 480 above the last row
      {80, 25, 480, 325, 1},     // xterm's 6x13 cells
      {100, 40, 1600, 1280, 3},  // 16x32 cells: 1280 x 768
      {80, 25, 3200, 2500, 4},   // never more than 4
      {80, 25, 80, 25, 1},       // never less than 1
      {0, 0, 0, 0, 1},           // unknown: 8x16 cells assumed
  };
  for (const Case& c : cases) {
    GraphicsDisplay d;
    d.cols = c.cols, d.rows = c.rows, d.pixelWidth = c.width, d.pixelHeight = c.height;
    EXPECT_EQ(SixelScale(d), c.scale) << c.width << "x" << c.height;
  }
}

TEST(GraphicsDisplay, BytesForEachKindOfTerminal) {
  Graphics g = TitlePicture();
  GraphicsDisplay none;
  EXPECT_FALSE(GraphicsBytes(g, none).has_value());

  GraphicsDisplay text;
  text.unicode = true;
  std::optional<std::string> braille = GraphicsBytes(g, text);
  ASSERT_TRUE(braille.has_value());
  EXPECT_EQ(braille->rfind("\x1b[?25l", 0), 0u);           // cursor hidden first
  EXPECT_NE(braille->find(";97;44m"), std::string::npos);  // white on blue, 16 colours
  EXPECT_NE(braille->find("TEMPRIX  -  Version 1.50S"), std::string::npos);
  EXPECT_EQ(braille->find("\x1bP"), std::string::npos);

  GraphicsDisplay sixel = text;
  sixel.sixel = true;
  sixel.depth = ColorDepth::TrueColor;
  sixel.cols = 80, sixel.rows = 25, sixel.pixelWidth = 800, sixel.pixelHeight = 500;
  std::optional<std::string> image = GraphicsBytes(g, sixel);
  ASSERT_TRUE(image.has_value());
  if (SixelEncoderAvailable()) {
    // 640 x 480 centred in 800 x 480: 8 cells in.
    EXPECT_NE(image->find("\x1b[1;9H\x1bP"), std::string::npos);
    EXPECT_EQ(image->substr(image->size() - 2), "\x1b\\");
  } else {
    EXPECT_EQ(*image, *braille);
  }
}

#ifdef TEMPRIX_TEST_SIXEL
TEST(GraphicsDisplay, SixelImageDecodesToTheSamePixels) {
  ASSERT_TRUE(SixelEncoderAvailable());
  IndexedImage image = ScaledImage(TitlePicture(), 1);
  std::string sixel = EncodeSixel(image);
  ASSERT_FALSE(sixel.empty());
  unsigned char* pixels = nullptr;
  unsigned char* palette = nullptr;
  int width = 0, height = 0, colors = 0;
  ASSERT_FALSE(SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(sixel.data()),
                                             static_cast<int>(sixel.size()), &pixels, &width,
                                             &height, &palette, &colors, nullptr)));
  ASSERT_EQ(width, image.width);
  ASSERT_EQ(height, image.height);
  // Sixel colours are percentages: 0xAA comes back as 171.
  auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
  int wrong = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned char* got = palette + 3 * pixels[y * width + x];
      Rgb want = image.palette[static_cast<std::size_t>(image.At(x, y))];
      if (!near(got[0], want.r) || !near(got[1], want.g) || !near(got[2], want.b)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0);
  std::free(pixels);
  std::free(palette);
}
#endif

}  // namespace
}  // namespace temprix
