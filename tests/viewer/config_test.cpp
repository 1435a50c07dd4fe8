// How the viewer reads its colours from TEMPRIX.CFG, line by line through small buffers.
#include <gtest/gtest.h>

#include <string>

#include "viewer/viewer_config.h"

namespace temprix {
namespace {

ViewerColors ColorsOf(const std::string& bytes) {
  TextModeReader reader = TextModeReader::Of(bytes);
  return ReadViewerColors(reader);
}

std::string Config(const std::string& path, const std::string& text, const std::string& back,
                   const std::string& highlight, const std::string& display = "NO") {
  return path + "\r\n" + text + "\r\n" + back + "\r\n" + highlight +
         "\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n1\r\n" + display + "\r\n";
}

TEST(ViewerConfig, ReadsTheThreeColours) {
  EXPECT_EQ(ColorsOf(Config("DATA\\", "14", "1", "3")), (ViewerColors{14, 1, 3}));
  EXPECT_EQ(ColorsOf(Config("", "15", "0", "7")), (ViewerColors{15, 0, 7}));
  EXPECT_EQ(ColorsOf(Config("DATA\\", "100", "1", "3")), (ViewerColors{100, 1, 3}));
  // Not a number: 0, as the conversion gives.
  EXPECT_EQ(ColorsOf(Config("DATA\\", "red", " 2", "-1")), (ViewerColors{0, 2, -1}));
}

TEST(ViewerConfig, DisplayOptionYGivesThePackageColours) {
  EXPECT_EQ(ColorsOf(Config("DATA\\", "100", "0", "0", "YES")), (ViewerColors{14, 1, 3}));
  EXPECT_EQ(ColorsOf(Config("DATA\\", "7", "0", "0", "Y")), (ViewerColors{14, 1, 3}));
  EXPECT_EQ(ColorsOf(Config("DATA\\", "7", "0", "0", "yes")), (ViewerColors{7, 0, 0}));
  EXPECT_EQ(ColorsOf(Config("DATA\\", "7", "0", "0", " Y")), (ViewerColors{7, 0, 0}));
}

TEST(ViewerConfig, FileEndingEarlyLeavesTheMissingColoursAtZero) {
  EXPECT_EQ(ColorsOf("DATA\\\r\n14\r\n1\r\n"), (ViewerColors{14, 1, 0}));
  EXPECT_EQ(ColorsOf("DATA\\\r\n14"), (ViewerColors{14, 0, 0}));
  EXPECT_EQ(ColorsOf(""), (ViewerColors{0, 0, 0}));
  // Ctrl-Z ends the file as its physical end would.
  EXPECT_EQ(ColorsOf("DATA\\\r\n14\r\n\x1a"
                     "1\r\n3\r\n"),
            (ViewerColors{14, 0, 0}));
}

TEST(ViewerConfig, OverlongLinesRunIntoTheNextItems) {
  // A data path of 80 characters: its last character and its line end are read as item 2,
  // so every later item moves down one.
  EXPECT_EQ(ColorsOf(Config(std::string(79, 'P') + "7", "14", "1", "3")), (ViewerColors{7, 14, 1}));
  // A path of exactly 79 characters leaves only its line end, an empty item 2.
  EXPECT_EQ(ColorsOf(Config(std::string(79, 'P'), "14", "1", "3")), (ViewerColors{0, 14, 1}));
  // A colour of ten characters: nine are item 2, the tenth is item 3.
  EXPECT_EQ(ColorsOf(Config("DATA\\", "0000000125", "1", "3")), (ViewerColors{12, 5, 1}));
  // Item 10 of four characters pushes its last one into item 11.
  std::string shifted = "DATA\\\r\n7\r\n0\r\n0\r\nLPT1\r\nYES\r\n1200\r\nN\r\n8\r\n123Y\r\nNO\r\n";
  EXPECT_EQ(ColorsOf(shifted), (ViewerColors{14, 1, 3}));
}

}  // namespace
}  // namespace temprix
