// Any bytes as TEMPRIX.CFG: parsed or refused (then the defaults apply), never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/config/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  temprix::Configuration config;
  (void)temprix::ParseConfiguration(std::string(reinterpret_cast<const char*>(data), size), config);
  return 0;
}
