/*
 * Prints the word-group screen before and after keys 1 and 3 for reading by eye; it asserts
 * nothing.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "tests/screens/answering_harness.h"
namespace temprix {
TEST(Scratch, Print) {
  testing::Taker t;
  t.Script().Key("B").Type("Pat").Enter();
  t.Run({Screen::MainMenu});
  std::cout << t.Picture(1, 1, 23, 80);
  t.Script().Key("1").Key("3");
  t.Once({Screen::WordGroupLoop, kWaitGroupKey});
  std::cout << t.Picture(5, 1, 13, 80);
}
}
