/*
 * Drives a one-line text field key by key and compares its text, its visible part and the cursor's
 * column. Plain characters go in through a helper that sends them one at a time, while cursor and
 * delete keys are sent as extended key codes. The field's state carries over from key to key, so
 * each expectation depends on the keys before it.
 */
#include "setup/line_field.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace temprix {
namespace {

using Action = LineField::Action;

void Type(LineField& f, std::string_view text) {
  for (char c : text) f.Key(std::string(1, c));
}

TEST(LineField, EditsAtTheCursor) {
  LineField f("DATA\\", 10, 20, false);
  EXPECT_EQ(f.CursorColumn(), 5);
  Type(f, "X\\");
  EXPECT_EQ(f.Text(), "DATA\\X\\");
  f.Key(ExtendedKey(scan::kHome));
  Type(f, "C:\\");
  f.Key(ExtendedKey(scan::kDel));
  f.Key(ExtendedKey(scan::kRight));
  f.Key("\b");
  EXPECT_EQ(f.Text(), "C:\\TA\\X\\");
  EXPECT_EQ(f.Key("\r"), Action::Accept);
  EXPECT_EQ(f.Key("\x1b"), Action::Cancel);
  EXPECT_EQ(f.Key("\x01"), Action::Ignored);
  EXPECT_EQ(f.Key(ExtendedKey(scan::kF1)), Action::Ignored);
}

TEST(LineField, AChosenValueIsReplacedByTheFirstCharacterTyped) {
  LineField f("14", 5, 8, true);
  Type(f, "7");
  EXPECT_EQ(f.Text(), "7");
  Type(f, "1");
  EXPECT_EQ(f.Text(), "71");
  // A replaced value counts as chosen again, so the C typed next takes the place of the whole
  // LPT1.
  f.Replace("LPT1");
  Type(f, "C");
  EXPECT_EQ(f.Text(), "C");
  // Editing keys keep the value and edit it.
  LineField g("100", 5, 8, true);
  g.Key("\b");
  Type(g, "5");
  EXPECT_EQ(g.Text(), "105");
}

TEST(LineField, KeepsToItsLimit) {
  LineField f("", 10, 3, false);
  Type(f, "ABCDE");
  EXPECT_EQ(f.Text(), "ABC");
}

TEST(LineField, ScrollsSidewaysToKeepTheCursorInView) {
  LineField f("", 5, 100, false);
  Type(f, "ABCDEFGH");
  // Four characters and the cursor's cell.
  EXPECT_EQ(f.Visible(), "EFGH");
  // Eight characters in five cells show from offset 4, so the cursor at 8 stands in column 4.
  EXPECT_EQ(f.CursorColumn(), 4);
  f.Key(ExtendedKey(scan::kHome));
  EXPECT_EQ(f.Visible(), "ABCDE");
  EXPECT_EQ(f.CursorColumn(), 0);
  f.Key(ExtendedKey(scan::kEnd));
  for (int i = 0; i < 5; ++i) f.Key("\b");
  // Deleting from the end brings the start back into view.
  EXPECT_EQ(f.Visible(), "ABC");
  EXPECT_EQ(f.CursorColumn(), 3);
}

}  // namespace
}  // namespace temprix
