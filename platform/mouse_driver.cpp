#include "platform/mouse_driver.h"

#include <algorithm>

namespace temprix {

namespace {
std::uint16_t U(int v) {
  return static_cast<std::uint16_t>(v);
}
int S(std::uint16_t v) {
  return static_cast<std::int16_t>(v);
}
}  // namespace

void MouseDriver::Call(std::uint16_t& ax, std::uint16_t& bx, std::uint16_t& cx, std::uint16_t& dx) {
  if (!installed_) {
    // No driver: nothing answers, the registers come back as they went in, except that a
    // reset reports "not installed" and a poll reports no button.
    if (ax == 0) ax = 0;
    if (ax == 3) bx = 0;
    return;
  }
  switch (ax) {
    case 0:  // reset
      ApplyAll();
      ax = 0xFFFF;
      bx = 2;
      cursorCounter_ = -1;
      minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;
      x_ = 320, y_ = 96;
      pressCount_ = {}, releaseCount_ = {};
      mickeyX_ = mickeyY_ = 0;
      break;
    case 1:  // show cursor
      if (cursorCounter_ < 0) ++cursorCounter_;
      break;
    case 2:  // hide cursor
      --cursorCounter_;
      break;
    case 3:  // buttons and position
      polled_ = true;
      ApplyForPoll();
      polls_ = std::min(polls_ + 1, kPollsPerState);
      bx = U(buttons_);
      cx = U(x_);
      dx = U(y_);
      break;
    case 5: {  // press information for button BX
      ApplyAll();
      int b = std::clamp(S(bx), 0, 2);
      ax = U(buttons_);
      bx = U(pressCount_[b]);
      cx = U(pressX_[b]);
      dx = U(pressY_[b]);
      pressCount_[b] = 0;
      break;
    }
    case 7:  // horizontal range
      minX_ = std::min(S(cx), S(dx));
      maxX_ = std::max(S(cx), S(dx));
      Clamp();
      break;
    case 8:  // vertical range
      minY_ = std::min(S(cx), S(dx));
      maxY_ = std::max(S(cx), S(dx));
      Clamp();
      break;
    case 11:  // motion counters in mickeys since the last call
      ApplyAll();
      cx = U(mickeyX_);
      dx = U(mickeyY_);
      mickeyX_ = mickeyY_ = 0;
      break;
    default:
      break;
  }
}

int MouseDriver::TakeWheel() {
  ApplyAll();
  int w = wheel_;
  wheel_ = 0;
  return w;
}

void MouseDriver::ApplyForPoll() {
  while (!pending_.empty()) {
    const MouseEvent& e = pending_.front();
    bool change = e.wheel == 0 && !e.handedBack && e.buttons != buttons_;
    if (change && polls_ < kPollsPerState) return;
    Apply(e);
    pending_.pop_front();
    // The poll shows the new state where it came: motion after it is for later polls.
    if (change) return;
  }
}

void MouseDriver::ApplyAll() {
  while (!pending_.empty()) {
    Apply(pending_.front());
    pending_.pop_front();
  }
  polls_ = kPollsPerState;
}

void MouseDriver::Apply(const MouseEvent& e) {
  if (e.handedBack) {
    buttons_ = 0;
    polls_ = kPollsPerState;
    return;
  }
  if (e.wheel != 0) {
    wheel_ += e.wheel;
    return;
  }
  // Eight mickeys a cell across and sixteen down, as the DOS driver counts by default;
  // a cell is eight virtual units either way.
  mickeyX_ += e.x - x_;
  mickeyY_ += 2 * (e.y - y_);
  x_ = e.x;
  y_ = e.y;
  Clamp();
  for (int b = 0; b < 3; ++b) {
    int bit = 1 << b;
    if ((e.buttons & bit) && !(buttons_ & bit)) {
      ++pressCount_[b];
      pressX_[b] = x_;
      pressY_[b] = y_;
    }
    if (!(e.buttons & bit) && (buttons_ & bit)) ++releaseCount_[b];
  }
  if (e.buttons != buttons_) polls_ = 0;
  if (e.buttons != 0) clickButtons_ = (buttons_ == 0 ? 0 : clickButtons_) | e.buttons;
  buttons_ = e.buttons;
}

void MouseDriver::Clamp() {
  x_ = std::clamp(x_, minX_, maxX_);
  y_ = std::clamp(y_, minY_, maxY_);
}

}  // namespace temprix
