// The output conventions of the reports: go to column, numbers, blank lines, form feeds.
#include <gtest/gtest.h>

#include <vector>

#include "core/reports/report_writer.h"

namespace temprix {
namespace {

struct Paper {
  std::vector<std::string> sent;
  ReportWriter writer{[this](std::string_view line) { sent.emplace_back(line); }};
};

TEST(ReportWriter, GoToColumnPadsOrStartsANewLine) {
  Paper p;
  p.writer.Text("Name:").Column(8).Text("X").EndLine();
  // Standing exactly at the column: nothing added.
  p.writer.Text("123").Column(4).Text("Y").EndLine();
  // Standing beyond it: the line ends first, the new one is padded.
  p.writer.Text("12345").Column(4).Text("Z").EndLine();
  EXPECT_EQ(p.sent,
            (std::vector<std::string>{"Name:  X\r\n", "123Y\r\n", "12345\r\n", "   Z\r\n"}));
}

TEST(ReportWriter, NumbersBlankLinesAndPageEnds) {
  Paper p;
  p.writer.Text("(").Number(7).Text(")").Number(12).Number(-3).EndLine();
  p.writer.BlankLine();
  p.writer.FormFeed();
  EXPECT_EQ(p.sent, (std::vector<std::string>{"( 7 ) 12 -3 \r\n", " \r\n", "\f\r\n"}));
}

TEST(ReportWriter, NothingIsSentBeforeItsLineEnds) {
  Paper p;
  p.writer.Text("partial").Column(30).Text("line");
  EXPECT_TRUE(p.sent.empty());
}

}  // namespace
}  // namespace temprix
