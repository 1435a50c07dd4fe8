/*
 * Formats wall-clock readings as text and measures intervals on a steady clock, which wall-clock
 * changes do not move. SystemClock and FakeClock share FormatTime, so both print times alike.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace temprix {

namespace {
std::tm LocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v % 100);
  return buf;
}
std::string FormatTime(int secondsOfDay) {
  // Wraps past midnight: a FakeClock started at 86399 and advanced by 2000 ms gives 86401, then 1,
  // shown as 00:00:01.
  secondsOfDay %= 86400;
  return TwoDigits(secondsOfDay / 3600) + ":" + TwoDigits(secondsOfDay / 60 % 60) + ":" +
         TwoDigits(secondsOfDay % 60);
}
}  // namespace

std::string SystemClock::Date() const {
  std::tm tm = LocalNow();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", (tm.tm_mon + 1) % 100, tm.tm_mday % 100,
                (tm.tm_year + 1900) % 10000);
  return buf;
}

std::string SystemClock::Time() const {
  std::tm tm = LocalNow();
  return FormatTime(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
}

Millis SystemClock::Now() const {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

Millis SystemClock::UntilNextSecond() const {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto ms = std::chrono::duration_cast<Millis>(now).count() % 1000;
  // 250 ms into a second leaves 750, and exactly on a second a full 1000 rather than 0.
  return Millis(1000 - ms);
}

std::string FakeClock::Time() const {
  return FormatTime(start_ + static_cast<int>(now_.count() / 1000));
}

}  // namespace temprix
