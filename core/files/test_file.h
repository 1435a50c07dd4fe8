#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "core/test/test_record.h"

namespace temprix {

// A test file is 42 short lines; one far longer is no test file.
inline constexpr std::size_t kTestFileLimit = 4096;

// The 42-line test file, byte for byte. A double quote or line break in a text, which
// could not be read back, is written as an apostrophe or a blank.
std::string FormatTestFile(const TestRecord& record);
// A number as the test file writes it: 0, 40, -50, .5, 1.25.
std::string FormatFileNumber(float value);

// What a save may do to a file already under its name.
enum class ExistingFile {
  Replace,  // the taker agreed, or no check could be made
  Keep,     // the check saw none: one there now is another taker's, and stays
};
// Writes the whole file or nothing: an existing file is replaced only once the new one
// is complete, and a write-protected one is refused. With ExistingFile::Keep nothing is
// written where the name is taken by the time the file is whole, and false comes back.
// Throws HostError.
bool WriteTestFile(const std::filesystem::path& path, const TestRecord& record,
                   ExistingFile existing = ExistingFile::Replace);
// Fills the record item by item; on a failure the items read so far keep their new values
// and HostError is thrown.
void ReadTestFile(const std::filesystem::path& path, TestRecord& record);
void ReadTestItems(std::string bytes, TestRecord& record);

// A test just read from a file, made ready to go on with: it continues no revisit pass of
// the test before it and shows no group of it. True when it is begun and unfinished, which
// counts as unsaved (it goes on from here).
bool PrepareLoadedTest(TestRecord& test);
// The group the word file is read up to for an unfinished test: the one before the saved
// group, so that the next read gives the saved one; 0 when nothing needs reading.
int WindTargetGroup(const TestRecord& test);

}  // namespace temprix
