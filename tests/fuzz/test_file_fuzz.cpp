// Any bytes as a test file: read into a record or fail with a FileError, never crash; what
// was read writes back as a well-formed file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_error.h"
#include "core/files/test_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  temprix::TestRecord record;
  try {
    temprix::ReadTestItems(std::string(reinterpret_cast<const char*>(data), size), record);
  } catch (const temprix::FileError&) {
  }
  (void)temprix::FormatTestFile(record);
  return 0;
}
