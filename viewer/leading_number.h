#pragma once
#include <string_view>

namespace temprix {

// The whole number a text begins with, as the C library's atoi reads it: leading blanks and
// tabs skipped, an optional sign, then decimal digits; 0 when no digits follow. Digits beyond
// what a 64-bit value holds saturate instead of overflowing.
long long LeadingNumber(std::string_view text);

}  // namespace temprix
