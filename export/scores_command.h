#pragma once
#include <functional>
#include <string>
#include <vector>

namespace temprix {

// What `scores` makes of its operands: the whole output, and one line for each operand or
// file that could not be read or is not a test file (none of which yields a row).
struct ScoresExport {
  std::string output;
  std::vector<std::string> problems;
};

// The scores of every test the operands stand for, in their order, as CSV or as JSON.
// readStandardInput gives the bytes of "-".
ScoresExport ExportScores(const std::vector<std::string>& operands, bool json,
                          const std::function<std::string()>& readStandardInput);

}  // namespace temprix
