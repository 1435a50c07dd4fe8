// The mouse driver's functions over the terminal's reports: what successive polls see when
// reports come bunched together, the press counters, and the state after a child program.
#include "platform/mouse_driver.h"

#include <gtest/gtest.h>

#include <vector>

namespace temprix {
namespace {

struct Poll {
  int buttons, column, row;
  bool operator==(const Poll&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Poll& p) {
  return out << "{" << p.buttons << " at " << p.row << "," << p.column << "}";
}

MouseEvent At(int buttons, int row, int col) {
  return MouseEvent{buttons, (col - 1) * 8, (row - 1) * 8, 0};
}

class Driver {
 public:
  Driver() {
    mouse.SetInstalled(true);
    Call(0);
  }
  std::uint16_t Call(std::uint16_t function, std::uint16_t b = 0) {
    std::uint16_t ax = function, bx = b, cx = 0, dx = 0;
    mouse.Call(ax, bx, cx, dx);
    last = {bx, cx / 8 + 1, dx / 8 + 1};
    return function == 5 ? bx : ax;
  }
  Poll Poll3() {
    Call(3);
    return last;
  }
  MouseDriver mouse;
  Poll last{};
};

TEST(MouseDriver, EveryStateOfTheButtonsIsSeenByTwoPollsHoweverTheReportsAreBunched) {
  struct Case {
    const char* what;
    std::vector<MouseEvent> reports;  // all arrive before the first poll
    std::vector<Poll> polls;
  } cases[] = {
      {"a right click", {At(2, 5, 10), At(0, 5, 10)}, {{2, 10, 5}, {2, 10, 5}, {0, 10, 5}}},
      {"a left click released elsewhere",
       {At(1, 5, 10), At(1, 6, 12), At(0, 7, 14)},
       {{1, 10, 5}, {1, 12, 6}, {0, 14, 7}, {0, 14, 7}}},
      {"motion after the release is for later polls",
       {At(1, 5, 10), At(0, 7, 14), At(0, 9, 20)},
       {{1, 10, 5}, {1, 10, 5}, {0, 14, 7}, {0, 20, 9}}},
      {"left, both, released",
       {At(1, 5, 10), At(3, 5, 10), At(0, 5, 10)},
       {{1, 10, 5}, {1, 10, 5}, {3, 10, 5}, {3, 10, 5}, {0, 10, 5}}},
      {"two clicks in one read",
       {At(1, 5, 10), At(0, 5, 10), At(1, 5, 10), At(0, 5, 10)},
       {{1, 10, 5}, {1, 10, 5}, {0, 10, 5}, {0, 10, 5}, {1, 10, 5}, {1, 10, 5}, {0, 10, 5}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Driver d;
    for (const MouseEvent& e : c.reports) d.mouse.Queue(e);
    for (std::size_t i = 0; i < c.polls.size(); ++i) {
      EXPECT_EQ(d.Poll3(), c.polls[i]) << "poll " << i + 1;
    }
    EXPECT_FALSE(d.mouse.HasPending());
  }
}

TEST(MouseDriver, PressCountersCountEveryPressAndSettlingKeepsThem) {
  Driver d;
  for (int i = 0; i < 3; ++i) {
    d.mouse.Queue(At(1, 5, 10));
    d.mouse.Queue(At(0, 5, 10));
  }
  d.mouse.Queue(At(2, 6, 11));
  d.mouse.Queue(At(0, 6, 11));
  EXPECT_EQ(d.Call(5, 0), 3);
  EXPECT_EQ(d.Call(5, 1), 1);
  EXPECT_FALSE(d.mouse.HasPending());

  // A wait that polls nothing settles the reports: the state follows, presses still count.
  d.mouse.Queue(At(1, 8, 20));
  d.mouse.Queue(At(0, 9, 21));
  EXPECT_FALSE(d.mouse.TakePolled());
  d.mouse.Settle();
  EXPECT_FALSE(d.mouse.HasPending());
  EXPECT_EQ(d.Poll3(), (Poll{0, 21, 9}));
  EXPECT_TRUE(d.mouse.TakePolled());
  EXPECT_EQ(d.Call(5, 0), 1);
}

// The buttons of a click are every button held from its press until all are up, and they
// stay known after the release, so a wait can tell a both-buttons click whose right button
// came up first from a left click.
TEST(MouseDriver, AClickKeepsEveryButtonItHadUntilTheNextPress) {
  Driver d;
  for (const MouseEvent& e : {At(1, 5, 10), At(3, 5, 10), At(1, 5, 10), At(0, 5, 10)}) {
    d.mouse.Queue(e);
  }
  d.mouse.Settle();
  EXPECT_EQ(d.mouse.ClickButtons(), 3);
  d.mouse.Queue(At(4, 5, 10));
  d.mouse.Queue(At(0, 5, 10));
  d.mouse.Settle();
  EXPECT_EQ(d.mouse.ClickButtons(), 4);
}

TEST(MouseDriver, AfterAChildProgramNoButtonIsHeldAndNoneWasReleasedHere) {
  Driver d;
  d.mouse.Queue(At(3, 18, 40));
  EXPECT_EQ(d.Poll3(), (Poll{3, 40, 18}));
  // The buttons came up while the child had the terminal; the terminal says so on return.
  d.mouse.Queue(MouseEvent{.handedBack = true});
  EXPECT_EQ(d.Poll3(), (Poll{0, 40, 18})) << "no button held, the pointer where it was";
  d.mouse.Queue(At(2, 10, 10));
  EXPECT_EQ(d.Poll3().buttons, 2) << "the next press shows at once";
}

}  // namespace
}  // namespace temprix
