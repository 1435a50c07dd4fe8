// DOCPAGE's side of the reading tests: its line reader with its fixed buffers.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "core/document/text_mode_reader.h"
#include "tests/setup/docpage_reader.h"
#include "tests/support/machine.h"
#include "viewer/viewer_config.h"

namespace temprix::testing {

namespace {
// DOCPAGE's line buffers less the closing null.
constexpr std::array<std::size_t, 11> kLineBuffers = {79, 9, 9, 9, 9, 5, 5, 3, 3, 3, 4};
}  // namespace

// Each limit goes with the line at the same position in the file, so the order of kLineBuffers
// matters. A null piece means the text has ended, and the shorter result tells the caller so.
std::vector<std::string> DocPageLines(const std::string& bytes) {
  TextModeReader reader = TextModeReader::Of(bytes);
  std::vector<std::string> lines;
  for (std::size_t limit : kLineBuffers) {
    auto piece = reader.ReadPiece(limit);
    if (!piece) break;
    lines.push_back(*piece);
  }
  return lines;
}

DocPageColors DocPageColorsOf(const std::string& bytes) {
  TextModeReader reader = TextModeReader::Of(bytes);
  ViewerColors c = ReadViewerColors(reader);
  return {c.textColor, c.backColor, c.highlightColor};
}

namespace {

TEST(DocPageReading, ThePackagesFileComesThroughEveryBufferWhole) {
  std::ifstream in(DataDir() / "TEMPRIX.CFG", std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::vector<std::string> lines = DocPageLines(bytes.str());
  // Stops the test here if the file could not be opened or is short, before the lines are looked
  // at.
  ASSERT_EQ(lines.size(), 11u);
  // A line cut by its limit would lack the '\n', so the last character alone shows that the whole
  // line fitted.
  for (const std::string& line : lines) EXPECT_EQ(line.back(), '\n') << line;
  EXPECT_EQ(DocPageColorsOf(bytes.str()), (DocPageColors{14, 1, 3}));
}

}  // namespace
}  // namespace temprix::testing
