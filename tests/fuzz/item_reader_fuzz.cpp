// Any bytes as a data file: the item reader either yields items or reports a HostError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/files/item_reader.h"
#include "platform/host_error.h"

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
  } catch (const temprix::HostError&) {
  }
  return 0;
}
