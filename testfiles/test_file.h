#pragma once
#include <filesystem>
#include <string>

#include "answering/test_record.h"

namespace temprix {

// The 42-line test file, byte for byte.
std::string FormatTestFile(const TestRecord& record);
// A number as the test file writes it: 0, 40, -50, .5, 1.25.
std::string FormatFileNumber(float value);

void WriteTestFile(const std::filesystem::path& path, const TestRecord& record);
// Fills the record item by item; on a failure the items read so far keep their new values
// and FileError is thrown.
void ReadTestFile(const std::filesystem::path& path, TestRecord& record);
void ReadTestItems(std::string bytes, TestRecord& record);

}  // namespace temprix
