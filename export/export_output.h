#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/replacement_file.h"

namespace temprix {

// Writes a tool's whole output: to the file named (through a temporary file, so a failed
// run leaves no half file and an older file stays until the new one is whole), or to
// standard output when none is named. Throws HostError.
void WriteOutput(const std::optional<std::string>& path, std::string_view bytes);

// A tool's output written as it is made, so that memory does not grow with its length:
// to the file named (through a temporary file put in place by Finish, so a failed run
// leaves no half file) or to standard output when none is named or "-". Throws HostError.
class StreamedOutput {
 public:
  explicit StreamedOutput(const std::optional<std::string>& path);
  StreamedOutput(const StreamedOutput&) = delete;
  StreamedOutput& operator=(const StreamedOutput&) = delete;

  void Write(std::string_view bytes);
  // Writes what is held back and, for a file, puts it in place.
  void Finish();

 private:
  void Flush();
  std::optional<ReplacementFile> file_;
  std::string pending_;
};

// Standard input whole, up to limit bytes; longer input throws HostError, as a file would.
std::string ReadStandardInput(size_t limit);

}  // namespace temprix
