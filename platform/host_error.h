#pragma once
#include <stdexcept>
#include <string>

namespace temprix {

// A service of the machine failed or refused (a file that will not open, a short read, a
// command that cannot run, a colour the display will not show). It is the one error that
// goes to the handler of the scope in force, which decides what the user sees; the text is
// for logs.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace temprix
