// Any bytes as a packed file from a distribution disk: unpacked or refused with a
// HostError, never a crash; and any bytes packed come back unchanged, program flag and all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "install/packed_file.h"
#include "platform/host_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (temprix::LooksPacked(bytes)) {
    try {
      (void)temprix::UnpackBytes(bytes);
    } catch (const temprix::HostError&) {
    }
  }
  const bool executable = size > 0 && (data[0] & 1) != 0;
  temprix::UnpackedFile back = temprix::UnpackBytes(temprix::PackBytes(bytes, executable));
  if (back.bytes != bytes || back.executable != executable) std::abort();
  return 0;
}
