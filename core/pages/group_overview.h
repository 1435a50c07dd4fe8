#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/pages/page_drawing.h"
#include "core/scoring/score_summary.h"

namespace temprix {

// One taker's line of the group overview, in UTF-8. Small on purpose: a group of many
// thousand tests is held whole to be sorted.
struct GroupMember {
  std::string file;  // the file's own name, never its folder
  std::string name;
  std::string date;
  std::array<int, kTemperaments + 1> total{};  // 1-based by temperament
  std::string major;  // the major temperament's title, or the tied ones' separated by " "
  bool tied = false;
  bool complete = false;
  int group = 0;  // of an unfinished test: the group it stands at, 1 to 40
};

// The takers of a group and what they make up together.
struct GroupOverview {
  // Complete tests first, by name (then by file), then the unfinished ones, by name.
  std::vector<GroupMember> members;
  // Of the complete tests: how many have each temperament as their major one (1-based),
  // and how many a tie for first place.
  std::array<int, kTemperaments + 1> majors{};
  int ties = 0;
  int complete = 0;
  // One line for each operand or file that could not be read or is not a test file.
  std::vector<std::string> problems;
};

// The caution at the head of every form of the overview.
extern const char* const kGroupCaution;

// The tests the operands stand for (folders stand for their *.TST files; "-" is read with
// readStandardInput), each scored as the results screen scores it.
GroupOverview ReadGroup(const std::vector<std::string>& operands,
                        const std::function<std::string()>& readStandardInput);

// "Complete" or "Group N of 40".
std::string MemberStatus(const GroupMember& member);

// The overview handed to sink as it is made: as CSV (a header, then one row a taker: file,
// name, date, the four totals, major, status), as an HTML page, or as PDF pages on the
// paper given (the caution and the composition chart on the first, the table running on).
// Throws HostError when cairo fails.
void WriteGroupOverview(const GroupOverview& group, DocumentFormat format, const Paper& paper,
                        const DocumentSink& sink);

}  // namespace temprix
