/*
 * Settles how a session ends from the times handed in: End and ProcessGone record a reason, of
 * which the first stays, and Tick turns the state into at most one action a call.
 */
#include "web/session_life.h"

namespace temprix::web {

void SessionLife::End(EndReason reason, Millis now) {
  if (reason_ != EndReason::None) return;
  reason_ = reason;
  endAt_ = now;
}

void SessionLife::ProcessGone(EndReason reasonIfNoneYet) {
  gone_ = true;
  if (reason_ == EndReason::None) reason_ = reasonIfNoneYet;
}

SessionLife::Action SessionLife::Tick(Millis now) {
  if (!running_ && !gone_ && reason_ == EndReason::None &&
      now - lastInput_ >= limits_.startWithin) {
    End(EndReason::Idle, now);
    gone_ = true;
    return Action::Close;
  }
  if (!running_ || gone_) return Action::None;
  if (reason_ == EndReason::None && now - lastInput_ >= limits_.idle) End(EndReason::Idle, now);
  if (reason_ == EndReason::None) return Action::None;
  if (!hungUp_) {
    hungUp_ = true;
    return Action::Hangup;
  }
  // The grace time counts from End, not from the hangup.
  if (!killed_ && now - endAt_ >= limits_.grace) {
    killed_ = true;
    return Action::Kill;
  }
  return Action::None;
}

}  // namespace temprix::web
