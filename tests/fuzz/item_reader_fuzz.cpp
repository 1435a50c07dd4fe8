// Any bytes as a data file: the item reader either yields items or reports a FileError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/file_error.h"
#include "core/files/item_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  temprix::ItemReader reader(std::string(reinterpret_cast<const char*>(data), size));
  try {
    for (int i = 0; i < 1000 && !reader.AtEnd(); ++i) {
      if (i % 3 == 0) {
        (void)reader.ReadNumber();
      } else {
        (void)reader.ReadText();
      }
    }
  } catch (const temprix::FileError&) {
  }
  return 0;
}
