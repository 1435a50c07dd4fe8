#include "screens/screen_table.h"

#include <gtest/gtest.h>

#include <set>

namespace temprix {
namespace {

// The dispatcher has no fallback for a screen without a routine: every screen a Next can
// name is in the table, once.
TEST(ScreenTable, EveryScreenHasOneRoutine) {
  std::multiset<Screen> listed;
  for (const ScreenEntry& e : ScreenTable()) {
    listed.insert(e.screen);
    EXPECT_NE(e.run, nullptr);
  }
  for (int s = static_cast<int>(Screen::StartUp); s < static_cast<int>(Screen::kCount); ++s) {
    EXPECT_EQ(listed.count(static_cast<Screen>(s)), 1u) << "screen " << s;
  }
  EXPECT_EQ(listed.count(Screen::Exit), 0u);
}

}  // namespace
}  // namespace temprix
