// The mouse as the viewer reads it: drags with the left button page, a right click ends,
// the wheel turns pages, and motion below the thresholds does nothing.
#include "tests/viewer/viewer_harness.h"

#include "platform/keyboard.h"

namespace temprix::testing {
namespace {

class MousePaging : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    WriteFile("LONG.DOC", NumberedLines(200));
  }
  std::string Top() {
    EXPECT_EQ(Run({"LONG.DOC"}), kScriptEnded);
    return Row(2);
  }
};

// The pointer starts in the middle of the screen, row 13, column 41, after the reset.

TEST_F(MousePaging, DragDownAndUpWithTheLeftButton) {
  // Two rows down is 32 mickeys, past the 20 that count as Down.
  Script().Press(13, 41, 1).Press(15, 41, 1).Press(17, 41, 1);
  EXPECT_EQ(Top(), "Line 47");
  Script().Press(13, 41, 1).Press(15, 41, 1).Press(17, 41, 1).Press(15, 41, 1);
  EXPECT_EQ(Top(), "Line 24");
}

TEST_F(MousePaging, OneRowIsBelowTheThreshold) {
  // 16 mickeys: not yet Down; the next row brings the total to 32 and pages.
  Script().Press(13, 41, 1).Press(14, 41, 1);
  EXPECT_EQ(Top(), "Line 1");
  Script().Press(13, 41, 1).Press(14, 41, 1).Press(15, 41, 1);
  EXPECT_EQ(Top(), "Line 24");
}

TEST_F(MousePaging, MotionWithoutTheButtonAndSidewaysMotionOnlyRedraw) {
  Script().Press(17, 41, 0).Press(21, 41, 0).Press(17, 41, 0);
  EXPECT_EQ(Top(), "Line 1");
  // Sideways while held: Left and Right, which only redraw.
  Script().Press(13, 41, 1).Press(13, 46, 1).Press(13, 36, 1);
  EXPECT_EQ(Top(), "Line 1");
}

TEST_F(MousePaging, ArrowKeysPageOnlyWhileTheLeftButtonIsHeld) {
  Script().Extended(scan::kDown);
  EXPECT_EQ(Top(), "Line 1");
  Script().Press(13, 41, 1).Extended(scan::kDown).Extended(scan::kDown).Extended(scan::kUp);
  EXPECT_EQ(Top(), "Line 24");
  Script().Press(13, 41, 1).Release(13, 41).Extended(scan::kDown);
  EXPECT_EQ(Top(), "Line 1");
}

TEST_F(MousePaging, LeftClickAloneOnlyRedraws) {
  // Clicks far above and below the pointer's last place: the jump comes with the press, and
  // must not count as a drag.
  Script().Click(13, 41, 1).Click(20, 41, 1).Click(4, 41, 1).Click(24, 41, 1);
  EXPECT_EQ(Top(), "Line 1");
}

TEST_F(MousePaging, RightClickEnds) {
  Script().Extended(scan::kPgDn).Click(5, 10, 2);
  EXPECT_EQ(Run({"LONG.DOC"}), 0);
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Screen().GetCursorShape(), CursorShape::Underline);
}

TEST_F(MousePaging, WheelTurnsOnePageAStep) {
  Script().Wheel(13, 41, 1);
  EXPECT_EQ(Top(), "Line 24");
  Script().Wheel(13, 41, 3).Wheel(13, 41, -1);
  EXPECT_EQ(Top(), "Line 47");
  Script().Wheel(13, 41, 1).Wheel(13, 41, -2);
  EXPECT_EQ(Top(), "Line 1");
}

TEST_F(MousePaging, WithoutAMouseTheKeysStillWork) {
  Script().Extended(scan::kPgDn).Press(13, 41, 1).Press(17, 41, 1).Click(13, 41, 2);
  EXPECT_EQ(Run({"LONG.DOC"}, true, false), kScriptEnded);
  EXPECT_EQ(Row(2), "Line 24");
}

}  // namespace
}  // namespace temprix::testing
