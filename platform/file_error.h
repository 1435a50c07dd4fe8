#pragma once
#include <stdexcept>
#include <string>

namespace temprix {

// Any failure of the machine's services (a file that will not open, a short read, a command
// that cannot run). The handler in force decides what the user sees; the text is for logs.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace temprix
