// Test files for the export tests, written as TEMPRIX or a hand would write them, and the
// programs run as a user runs them.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "core/test/test_record.h"
#include "tests/support/run_program.h"

namespace temprix::export_test {

// A test file's 42 lines from a record, as TEMPRIX saves it.
std::string TestFileOf(const TestRecord& record);

// The cases every format is checked on.
struct TestCase {
  const char* name;   // the file's base name
  std::string bytes;  // the file's content
};
std::vector<TestCase> ScoreCases();

// Splits RFC 4180 text into rows of fields.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

// temprix-export or form, run in the current folder; env entries ("NAME=value") are set
// for it through env(1), never a shell.
testing::ProgramRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                            const std::string& input = {},
                            const std::vector<std::string>& env = {});

// Whether python3's json module reads the text without complaint.
bool WellFormedJson(const std::string& text);

}  // namespace temprix::export_test
