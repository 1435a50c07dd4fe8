#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace temprix {

// The scores of every test the operands stand for, in their order, as CSV or as JSON,
// handed to write piece by piece as each test is read (one test's bytes at a time, so that
// memory stays flat however many tests there are). readStandardInput gives the bytes of
// "-". Returns one line for each operand or file that could not be read or is not a test
// file (none of which yields a row).
std::vector<std::string> ExportScores(const std::vector<std::string>& operands, bool json,
                                      const std::function<std::string()>& readStandardInput,
                                      const std::function<void(std::string_view)>& write);

}  // namespace temprix
