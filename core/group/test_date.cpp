#include "core/group/test_date.h"

#include <chrono>
#include <cstdio>

namespace temprix {

namespace {

// The digits at the front of text, at most `most` of them, as a number; the text is left
// after them. Nothing when fewer than `least` digits stand there.
std::optional<int> Digits(std::string_view& text, size_t least, size_t most) {
  size_t n = 0;
  int value = 0;
  while (n < text.size() && n < most && text[n] >= '0' && text[n] <= '9') {
    value = value * 10 + (text[n] - '0');
    ++n;
  }
  if (n < least) return std::nullopt;
  text.remove_prefix(n);
  return value;
}

}  // namespace

std::optional<std::string> IsoDate(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::optional<int> month = Digits(text, 1, 2);
  if (!month || text.empty() || (text.front() != '-' && text.front() != '/')) return {};
  char separator = text.front();
  text.remove_prefix(1);
  std::optional<int> day = Digits(text, 1, 2);
  if (!day || text.empty() || text.front() != separator) return {};
  text.remove_prefix(1);
  size_t yearDigits = text.size();
  std::optional<int> year = Digits(text, 2, 4);
  if (!year || !text.empty() || yearDigits == 3) return {};
  if (yearDigits == 2) *year += *year >= 50 ? 1900 : 2000;
  std::chrono::year_month_day date{std::chrono::year(*year),
                                   std::chrono::month(static_cast<unsigned>(*month)),
                                   std::chrono::day(static_cast<unsigned>(*day))};
  if (!date.ok()) return {};
  char out[40];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", *year, *month, *day);
  return std::string(out);
}

}  // namespace temprix
