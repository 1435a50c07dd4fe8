#pragma once
#include <chrono>

namespace temprix::web {

using Millis = std::chrono::milliseconds;

// How much a browser may send into its session: a bucket of bytes that refills at a steady
// rate. A person typing and clicking, drags included, stays far below it; a script flooding
// the session has the excess dropped. The time is handed in, so the rule is tested alone.
class InputBudget {
 public:
  InputBudget(double bytesPerSecond, double burstBytes)
      : rate_(bytesPerSecond), burst_(burstBytes), level_(burstBytes) {}
  // Whether a message of this many bytes may pass now; if so it is taken from the bucket.
  bool Take(double bytes, Millis now);

 private:
  double rate_;
  double burst_;
  double level_;
  Millis last_{0};
  bool started_ = false;
};

}  // namespace temprix::web
