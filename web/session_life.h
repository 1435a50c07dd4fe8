#pragma once
#include <chrono>

namespace temprix::web {

using Millis = std::chrono::milliseconds;

// Why a session ends, as the page is told.
enum class EndReason { None, Closed, Ended, Idle, Shutdown, Failed };

// The life of one session's TEMPRIX, as rules over the times handed in: it is started once
// the page has attached, ends on a closed tab, a lost connection, the server stopping or too
// long without input (SIGHUP, so that it keeps its recovery file), and is killed when it has
// not gone after the grace time. A connection that does not start its session in time is
// closed, so that a socket that never speaks holds no slot; the idle time counts from the
// connection. The server carries out what Tick asks for and reports the end of the process.
class SessionLife {
 public:
  struct Limits {
    Millis idle;
    Millis grace;
    Millis startWithin{10'000};
  };
  enum class Action { None, Hangup, Kill, Close };

  SessionLife(Limits limits, Millis connectedAt) : limits_(limits), lastInput_(connectedAt) {}

  void Started(Millis /*now*/) { running_ = true; }
  void Input(Millis now) { lastInput_ = now; }
  // The end is asked for (first reason wins); the hangup follows at the next Tick.
  void End(EndReason reason, Millis now);
  // The process has ended and been reaped.
  void ProcessGone(EndReason reasonIfNoneYet);

  // What to do to the process now; every Action is asked for once. Close: the session never
  // started and has ended (as Idle, with no process to wait for): the socket is to go.
  Action Tick(Millis now);

  bool Running() const { return running_ && !gone_; }
  bool ProcessGone() const { return gone_; }
  bool Ending() const { return reason_ != EndReason::None; }
  EndReason Reason() const { return reason_; }

 private:
  Limits limits_;
  bool running_ = false;
  bool gone_ = false;
  bool hungUp_ = false;
  bool killed_ = false;
  Millis lastInput_{0};
  Millis endAt_{0};
  EndReason reason_ = EndReason::None;
};

// The count of sessions against the limit.
class SessionSlots {
 public:
  explicit SessionSlots(int limit) : limit_(limit) {}
  bool TryTake() {
    if (used_ >= limit_) return false;
    ++used_;
    return true;
  }
  void Give() {
    if (used_ > 0) --used_;
  }
  int Used() const { return used_; }

 private:
  int limit_;
  int used_ = 0;
};

}  // namespace temprix::web
