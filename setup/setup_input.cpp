#include "setup/setup_input.h"

#include <cstdint>

namespace temprix {

namespace {
constexpr std::uint16_t kReset = 0, kShowCursor = 1, kHideCursor = 2, kButtonState = 3;
constexpr int kLeft = 1, kRight = 2;
}  // namespace

SetupInputReader::SetupInputReader(Host& host) : host_(host) {
  std::uint16_t ax = kReset, bx = 0, cx = 0, dx = 0;
  host_.Mouse().Call(ax, bx, cx, dx);
  mouse_ = ax == 0xFFFF;
  if (mouse_) {
    ax = kShowCursor;
    host_.Mouse().Call(ax, bx, cx, dx);
  }
}

void SetupInputReader::HideMouseCursor() {
  if (!mouse_) return;
  std::uint16_t ax = kHideCursor, bx = 0, cx = 0, dx = 0;
  host_.Mouse().Call(ax, bx, cx, dx);
}

SetupInputReader::Poll SetupInputReader::PollMouse() {
  std::uint16_t ax = kButtonState, bx = 0, cx = 0, dx = 0;
  host_.Mouse().Call(ax, bx, cx, dx);
  return {bx, dx / 8 + 1, cx / 8 + 1};
}

SetupInput SetupInputReader::Wait() {
  for (;;) {
    std::string key = host_.Keys().Poll();
    if (!key.empty()) return {SetupInput::Kind::Key, std::move(key)};
    if (mouse_) {
      Poll poll = PollMouse();
      if (poll.buttons != 0) return FollowPress(poll);
      // Wheel steps are counted as the driver takes each report, so they are looked at only
      // once every report has been taken; taking them earlier would swallow a pending click.
      if (!host_.Mouse().HasPending()) {
        if (int steps = host_.Mouse().TakeWheel(); steps != 0) {
          return {SetupInput::Kind::Wheel, {}, 0, 0, steps};
        }
      } else {
        continue;
      }
    }
    host_.Idle();
  }
}

SetupInput SetupInputReader::FollowPress(Poll press) {
  int seen = press.buttons;
  Poll last = press;
  while (last.buttons != 0) {
    if (!host_.Mouse().HasPending()) host_.Idle();
    last = PollMouse();
    seen |= last.buttons;
  }
  if ((seen & (kLeft | kRight)) == (kLeft | kRight)) return {SetupInput::Kind::Key, "\x1b"};
  if (seen & kRight) return {SetupInput::Kind::Key, "\r"};
  if (seen & kLeft) return {SetupInput::Kind::Click, {}, last.row, last.col};
  // The middle button alone means nothing here; wait for the next thing.
  return Wait();
}

}  // namespace temprix
