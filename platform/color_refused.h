#pragma once
#include "platform/file_error.h"

namespace temprix {

// The display refused a colour setting (a value it cannot show, or no colour at all).
class ColorRefused : public FileError {
 public:
  ColorRefused() : FileError("colour setting refused") {}
};

}  // namespace temprix
