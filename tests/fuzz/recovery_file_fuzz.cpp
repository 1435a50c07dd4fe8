// Any bytes as a recovery file, once as they come and once sealed with the checksum line a
// whole file ends in, so the reader's fields are reached: refused or read, never a crash;
// what was read writes back as a file that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/files/recovery_file.h"

namespace {

// The file's checksum, FNV-1a over everything before its last line, as the writer seals it.
std::string Sealed(const std::string& body) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : body) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char line[24];
  std::snprintf(line, sizeof line, "\"%016llX\"\r\n", static_cast<unsigned long long>(h));
  return body + line;
}

void Check(const std::string& bytes) {
  std::optional<temprix::RecoveryRecord> record = temprix::ParseRecoveryFile(bytes);
  if (!record) return;
  std::string again = temprix::FormatRecoveryFile(*record);
  std::optional<temprix::RecoveryRecord> back = temprix::ParseRecoveryFile(again);
  if (!back || temprix::FormatRecoveryFile(*back) != again) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  Check(Sealed(bytes));
  return 0;
}
