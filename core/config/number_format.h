#pragma once
#include <cmath>
#include <string>

namespace temprix {

// A number on screen and paper: the sign place (a blank, or "-"), the digits, a blank.
inline std::string FormatNumber(double v) {
  std::string digits = std::to_string(static_cast<long long>(std::fabs(v)));
  return (v < 0 ? "-" : " ") + digits + " ";
}

}  // namespace temprix
