#include "screens/title/title_logo.h"

#include <span>

namespace temprix {

namespace {

constexpr int kInk = 3;

// A point of an upright letter: x to the right of the letter's left edge, h up from
// its baseline.
struct LetterPoint {
  int x, h;
};
using Stroke = std::span<const LetterPoint>;

// The wordmark's letters, 14 wide and 15 high, each stroke one pen movement.
constexpr LetterPoint kT1[] = {{0, 15}, {14, 15}};
constexpr LetterPoint kT2[] = {{7, 15}, {7, 0}};
constexpr LetterPoint kE1[] = {{13, 15}, {0, 15}, {0, 0}, {13, 0}};
constexpr LetterPoint kE2[] = {{0, 8}, {9, 8}};
constexpr LetterPoint kM1[] = {{0, 0}, {0, 15}, {7, 6}, {14, 15}, {14, 0}};
constexpr LetterPoint kP1[] = {{0, 0}, {0, 15}, {10, 15}, {13, 12}, {13, 10}, {10, 7}, {0, 7}};
constexpr LetterPoint kR2[] = {{6, 7}, {13, 0}};
constexpr LetterPoint kI1[] = {{3, 15}, {11, 15}};
constexpr LetterPoint kI2[] = {{7, 15}, {7, 0}};
constexpr LetterPoint kI3[] = {{3, 0}, {11, 0}};
constexpr LetterPoint kX1[] = {{0, 15}, {14, 0}};
constexpr LetterPoint kX2[] = {{0, 0}, {14, 15}};

struct Letter {
  std::array<Stroke, 3> strokes;
};
// T E M P inside the box, R I X to its right: the box's right edge falls in the gap
// between P and R.
const Letter kWordmark[] = {
    {{kT1, kT2}}, {{kE1, kE2}}, {{kM1}}, {{kP1}}, {{kP1, kR2}}, {{kI1, kI2, kI3}}, {{kX1, kX2}},
};

constexpr int kFirstLetter = 13;  // left edge of the T, right of the box's left edge
constexpr int kLetterPitch = 24;
// The letters fill rows 8 to 23 below the box's top edge: the two text rows of the
// last pass, whose box stands on a text-row boundary, so that a display drawing the
// picture in character cells gets the letters whole.
constexpr int kBaseline = 23;
constexpr int kLetterHeight = 15;
constexpr int kSlant = 4;  // pixels the tops lean to the right
constexpr int kNibWidth = 2;

Graphics::Point Place(Graphics::Point corner, int letterLeft, LetterPoint p) {
  int lean = (p.h * kSlant + kLetterHeight / 2) / kLetterHeight;
  return {corner.x + letterLeft + p.x + lean, corner.y + kBaseline - p.h};
}

void DrawWordmark(Graphics& g, Graphics::Point corner) {
  int left = kFirstLetter;
  for (const Letter& letter : kWordmark) {
    for (Stroke stroke : letter.strokes) {
      if (stroke.empty()) continue;
      // Each stroke twice, a pixel apart: a broad pen, so that the letters keep their
      // weight when a display shows the picture coarser than it is drawn.
      for (int nib = 0; nib < kNibWidth; ++nib) {
        g.MoveTo(Place(corner, left + nib, stroke.front()));
        for (LetterPoint p : stroke.subspan(1)) g.LineTo(Place(corner, left + nib, p), kInk);
      }
    }
    left += kLetterPitch;
  }
}

}  // namespace

std::array<Graphics::Point, kLogoPasses> LogoCorners() {
  std::array<Graphics::Point, kLogoPasses> corners{};
  for (int k = 0; k < kLogoPasses - 1; ++k) corners[static_cast<std::size_t>(k)] = {60, 85 - 3 * k};
  corners[kLogoPasses - 1] = {60, 24};
  return corners;
}

void DrawLogoPass(Graphics& g, Graphics::Point corner) {
  g.Box(corner, {corner.x + kLogoBoxWidth, corner.y + kLogoBoxHeight}, kInk);
  g.MoveTo(corner);
  DrawWordmark(g, corner);
}

}  // namespace temprix
