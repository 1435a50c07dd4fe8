#pragma once
#include <chrono>
#include <string>

namespace temprix {

using Millis = std::chrono::milliseconds;

// The system clock as the programs see it.
class Clock {
 public:
  virtual ~Clock() = default;
  // mm-dd-yyyy
  virtual std::string Date() const = 0;
  // hh:mm:ss, 24-hour
  virtual std::string Time() const = 0;
  // A monotonic reading, for pauses and tone timing.
  virtual Millis Now() const = 0;
  // Time left until the wall clock's next whole second (so the panel clock ticks on time).
  virtual Millis UntilNextSecond() const = 0;
};

class SystemClock final : public Clock {
 public:
  std::string Date() const override;
  std::string Time() const override;
  Millis Now() const override;
  Millis UntilNextSecond() const override;
};

// A clock that moves only when told to: tests and the scripted console advance it.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(std::string date = "06-15-2026", int secondsOfDay = 9 * 3600)
      : date_(std::move(date)), start_(secondsOfDay) {}
  std::string Date() const override { return date_; }
  std::string Time() const override;
  Millis Now() const override { return now_; }
  Millis UntilNextSecond() const override { return Millis(1000 - now_.count() % 1000); }
  void Advance(Millis by) { now_ += by; }
  void SetDate(std::string date) { date_ = std::move(date); }

 private:
  std::string date_;
  int start_;
  Millis now_{0};
};

}  // namespace temprix
