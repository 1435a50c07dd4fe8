/*
 * Carries bytes between a tool and its files or standard streams. For output, a missing path or
 * "-" selects standard output, and any other path names a file. StreamedOutput gathers bytes in
 * pending_ and passes them on in blocks; Finish has to be the last call, because it alone sends
 * the remainder and commits the file.
 */
#include "export/export_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix {

namespace {

// Enough to keep the number of writes low, little next to the output of many tests.
constexpr size_t kHeldBack = 64 * 1024;

// write may take fewer bytes than offered, so the loop drops what was taken and offers the rest.
void WriteStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 sets no errno, hence EIO for that case.
    if (n <= 0) {
      throw HostError(std::string("cannot write standard output: ") +
                      std::strerror(n < 0 ? errno : EIO));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

void WriteOutput(const std::optional<std::string>& path, std::string_view bytes) {
  if (path && *path != "-") {
    WriteFileAtomically(*path, bytes);
    return;
  }
  WriteStandardOutput(bytes);
}

StreamedOutput::StreamedOutput(const std::optional<std::string>& path) {
  if (path && *path != "-") file_.emplace(*path);
  pending_.reserve(kHeldBack);
}

void StreamedOutput::Write(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kHeldBack) Flush();
}

void StreamedOutput::Flush() {
  if (file_) {
    file_->Write(pending_);
  } else {
    WriteStandardOutput(pending_);
  }
  pending_.clear();
}

void StreamedOutput::Finish() {
  Flush();
  if (file_) file_->Commit();
}

std::string ReadStandardInput(size_t limit) {
  std::string in;
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw HostError(std::string("cannot read standard input: ") + std::strerror(errno));
    if (n == 0) return in;
    in.append(buf, static_cast<size_t>(n));
    // Checked after appending, so input of exactly limit bytes passes.
    if (in.size() > limit) {
      throw HostError("cannot read standard input: longer than " + std::to_string(limit) +
                      " bytes");
    }
  }
}

}  // namespace temprix
