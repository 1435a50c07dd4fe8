#pragma once
#include "platform/host_error.h"

namespace temprix {

// The display refused a colour setting (a value it cannot show, or no colour at all).
class ColorRefused : public HostError {
 public:
  ColorRefused() : HostError("colour setting refused") {}
};

}  // namespace temprix
