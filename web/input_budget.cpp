/*
 * Grants or refuses byte counts from a bucket that refills with elapsed time.
 */
#include "web/input_budget.h"

#include <algorithm>

namespace temprix::web {

bool InputBudget::Take(double bytes, Millis now) {
  if (!started_) {
    started_ = true;
    last_ = now;
  }
  if (now > last_) {
    // At a rate of 1000, 500 ms adds 500 bytes, capped at burst_.
    level_ = std::min(burst_, level_ + rate_ * static_cast<double>((now - last_).count()) / 1000.0);
    last_ = now;
  }
  if (bytes > level_) return false;
  level_ -= bytes;
  return true;
}

}  // namespace temprix::web
