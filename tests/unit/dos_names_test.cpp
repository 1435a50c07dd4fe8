#include "platform/dos_names.h"

#include <gtest/gtest.h>

namespace temprix {
namespace {

struct MatchCase {
  const char* pattern;
  const char* name;
  bool matches;
};

TEST(DosNames, WildcardsMatchTheEightDotThreeFields) {
  const MatchCase cases[] = {
      {"*.TST", "SMITH.TST", true},
      {"*.TST", "smith.tst", true},  // case never matters
      {"*.TST", "SMITH.TS", false},
      {"*.TST", "SMITH", false},
      {"*.TS?", "X.TS", true},  // ? matches the blank padding
      {"???.TST", "AB.TST", true},
      {"???.TST", "ABCD.TST", false},
      {"S?ITH.*", "SMITH.DOC", true},
      {"A*B.TXT", "AXYZ.TXT", true},  // * fills its field: what follows it is ignored
      {"*.*", "README", true},
      {"*.*", "A.B", true},
      {"*", "README", true},
      {"*", "A.TXT", false},  // no full stop: the extension must be empty
      {"*.EX_", "temprix.ex_", true},
      {"LONGNAME.TST", "LONGNAM.TST", false},
      // Host names DOS could not hold take no part in wildcard matches ...
      {"*.TST", "LONGFILENAME.TST", false},
      {"*.TST", "a.b.tst", false},
      {"*.TST", ".hidden.tst", false},
      {"*.TST", "A,B.TST", false},
      {"*.TST", "MY TEST.TST", false},
      // ... but an exact name reaches any host name, in any case.
      {"CMakeLists.txt", "cmakelists.TXT", true},
      {"SMITH.", "SMITH", true},
      {"SMITH", "SMITH.TST", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

TEST(DosNames, TargetPatternsRenameLikeCopyAndRen) {
  struct Case {
    const char* nameTemplate;
    const char* source;
    const char* result;
  };
  const Case cases[] = {
      {"*.exe", "temprix.ex_", "temprix.exe"},  // the host's spelling of the base is kept
      {"*.DAT", "PTL.DA_", "PTL.DAT"},
      {"*.*", "A.B", "A.B"},
      {"*", "A.TXT", "A.TXT"},
      {"???.X", "ABCD.TXT", "ABC.X"},
      {"*.?A?", "X.DOC", "X.DAC"},
      {"B*", "AOO.TXT", "BOO"},
      {"*.", "A.TXT", "A"},
      {"NEW.TXT", "OLD.DOC", "NEW.TXT"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyNameTemplate(c.nameTemplate, c.source), c.result)
        << c.nameTemplate << " on " << c.source;
  }
}

TEST(DosNames, ShortNamesSplitUpperCased) {
  ShortName n = SplitShortName("smith.tst");
  EXPECT_EQ(n.base, "SMITH");
  EXPECT_EQ(n.ext, "TST");
  EXPECT_EQ(SplitShortName("README").ext, "");
  EXPECT_TRUE(IsShortName("ABCDEFGH.TST"));
  EXPECT_FALSE(IsShortName("ABCDEFGHI.TST"));
  EXPECT_FALSE(IsShortName("A.TEST"));
}

}  // namespace
}  // namespace temprix
