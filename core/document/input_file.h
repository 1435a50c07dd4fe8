#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>

namespace temprix {

// A file opened for reading in blocks, closed when it goes. It reads through the system's
// own calls: a C++ stream would set up the whole locale machinery at start-up, which costs
// the viewer more than loading its first page.
class InputFile {
 public:
  // Nothing when the file cannot be opened or is no regular file (a folder, a FIFO, a
  // device); a link to a regular file is followed.
  static std::optional<InputFile> Open(const std::filesystem::path& path);

  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  InputFile(InputFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  InputFile& operator=(InputFile&& other) noexcept;
  ~InputFile();

  // Fills the buffer with up to size bytes and returns how many; 0 at the end of the file
  // and after a read error, which ends the file as it ends a C line reader.
  std::size_t Read(char* buffer, std::size_t size);
  // The size of a plain file, or 0 when it cannot be told (a pipe, a device).
  std::size_t Size() const;
  // Back to the start, to read the file again; false when it cannot be (a pipe).
  bool Rewind();
  void Close();

 private:
  explicit InputFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace temprix
