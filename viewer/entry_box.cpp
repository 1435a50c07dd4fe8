/*
 * Builds each row of the box as one string, inside + 4 characters wide, and prints the rows
 * downward.
 */
#include "viewer/entry_box.h"

#include <string>

namespace temprix {

namespace {

std::string BoxRow(char left, std::string_view inside, char fill, char right, std::size_t width) {
  // Longer text is cut and shorter text filled, so the right frame stays aligned; empty text gives
  // a solid edge.
  std::string inner(inside.substr(0, width));
  inner.resize(width, fill);
  return std::string(" ") + left + inner + right + " ";
}

}  // namespace

void DrawEntryBox(TextScreen& screen, int row, int column, std::size_t inside,
                  std::initializer_list<std::string_view> lines) {
  constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC',
                 kSide = '\xBA', kEdge = '\xCD';
  // Each call moves row down by one, so the calls must stay in top-to-bottom order.
  auto put = [&](const std::string& text) {
    screen.Locate(row++, column);
    screen.Print(text);
  };
  put(BoxRow(kTopLeft, "", kEdge, kTopRight, inside));
  for (std::string_view line : lines) put(BoxRow(kSide, line, ' ', kSide, inside));
  put(BoxRow(kBottomLeft, "", kEdge, kBottomRight, inside));
}

}  // namespace temprix
