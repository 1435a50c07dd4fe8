// Code page 437 and Unicode, both ways.
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace temprix {
namespace {

TEST(Cp437, EveryGlyphLeadsBackToItsCode) {
  for (int code = 1; code < 256; ++code) {
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(code));
    // Code 0 shows as a blank too; the blank's code is 32.
    EXPECT_EQ(Cp437CodeOf(glyph), code) << code;
    EXPECT_EQ(UnicodeToCp437(glyph), code) << code;
  }
}

TEST(Cp437, CharactersWithoutAGlyphAreToldFromTheQuestionMark) {
  for (char32_t none : {U'\u20AC', U'\u2713', U'\u65E5', U'\U0001F600', U'\uFEFF', U'\u00C0'}) {
    EXPECT_EQ(Cp437CodeOf(none), std::nullopt) << static_cast<unsigned>(none);
    EXPECT_EQ(UnicodeToCp437(none), '?');
  }
  EXPECT_EQ(Cp437CodeOf(U'?'), '?');
  EXPECT_EQ(Cp437CodeOf(U'\0'), 0);
  EXPECT_EQ(Cp437CodeOf(U'\u00A0'), 255);  // the no-break space
}

}  // namespace
}  // namespace temprix
