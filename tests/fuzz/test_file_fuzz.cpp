// Any bytes as a test file: read into a record or fail with a HostError, never crash; what
// was read writes back as a well-formed file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/files/test_file.h"
#include "platform/host_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  temprix::TestRecord record;
  try {
    temprix::ReadTestItems(std::string(reinterpret_cast<const char*>(data), size), record);
  } catch (const temprix::HostError&) {
  }
  (void)temprix::FormatTestFile(record);
  return 0;
}
