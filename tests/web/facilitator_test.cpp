// The facilitator's page apart from the server: where its token comes from, the opaque
// names of the tests, and what it reads of the takers' folders (saved tests, with --private
// every browser key's; the tests in progress from their recovery files).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "core/files/recovery_file.h"
#include "core/files/test_file.h"
#include "tests/support/machine.h"
#include "web/facilitator_access.h"
#include "web/facilitator_folders.h"
#include "web/keyed_digest.h"
#include "web/server_options.h"

namespace temprix::web {
namespace {

namespace fs = std::filesystem;

// Both tokens are over 20 characters, so a case that reuses one fails for the reason it names and
// not for its length.
constexpr const char* kToken = "facilitator-token-0123";
constexpr const char* kTakers = "takers-token-0123456789";
// Two browser keys of 32 lowercase hex digits. The folder "notakey" further down is not of that
// form, which is why the view leaves it out.
constexpr const char* kKeyA = "0123456789abcdef0123456789abcdef";
constexpr const char* kKeyB = "fedcba9876543210fedcba9876543210";

// Binary mode keeps line ends exactly as the test spells them. The stream is a temporary that
// closes at the end of its statement, so the file is complete before the next line of the test
// reads it.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Each row gives the three sources and the takers' token to ChooseFacilitatorToken. A source that
// is given but bad ends the choice with an error; it does not fall through to the next one. The
// missing file shows this: a good environment token stands behind it, and the result is still an
// error.
TEST(FacilitatorToken, FirstSourceGivenWins) {
  temprix::testing::TempDir dir;
  WriteFile(dir.Path() / "token", "  from-the-file-0123456\n");
  WriteFile(dir.Path() / "short", "abc\n");
  const fs::path file = dir.Path() / "token";
  struct Case {
    const char* what;
    FacilitatorTokenSources sources;
    std::string takers;
    // Empty has two meanings, told apart by `error`: without an error the facilitator's page is
    // off, with one the token was refused.
    std::optional<std::string> token;
    bool error;
  };
  // The file holds two leading blanks and a line end around its token, so the trimmed row expects
  // the 21 characters between them. An empty takers' token stands for --no-token: there is then
  // nothing the facilitator's token could be equal to.
  const std::vector<Case> cases = {
      {"none given: off", {}, kTakers, std::nullopt, false},
      {"the option before the file and the environment",
       {"from-the-option-01234", file, "from-the-environment-0"},
       kTakers,
       "from-the-option-01234",
       false},
      {"the file before the environment, trimmed",
       {std::nullopt, file, "from-the-environment-0"},
       kTakers,
       "from-the-file-0123456",
       false},
      {"the environment last",
       {std::nullopt, std::nullopt, "from-the-environment-0"},
       kTakers,
       "from-the-environment-0",
       false},
      {"an empty environment is none",
       {std::nullopt, std::nullopt, ""},
       kTakers,
       std::nullopt,
       false},
      {"too short", {"short", std::nullopt, std::nullopt}, kTakers, std::nullopt, true},
      {"a character no URL carries",
       {"has space in it 0123", std::nullopt, std::nullopt},
       kTakers,
       std::nullopt,
       true},
      {"the takers' token", {kTakers, std::nullopt, std::nullopt}, kTakers, std::nullopt, true},
      {"a file too short",
       {std::nullopt, dir.Path() / "short", std::nullopt},
       kTakers,
       std::nullopt,
       true},
      {"a file that is not there",
       {std::nullopt, dir.Path() / "none", "from-the-environment-0"},
       kTakers,
       std::nullopt,
       true},
      {"with --no-token any good token",
       {"from-the-option-01234", std::nullopt, std::nullopt},
       "",
       "from-the-option-01234",
       false},
  };
  // EXPECT lets the loop go on after a failure, so one run reports all the rows that are wrong,
  // each under its own text.
  for (const Case& c : cases) {
    FacilitatorTokenChoice choice = ChooseFacilitatorToken(c.sources, c.takers);
    EXPECT_EQ(choice.token, c.token) << c.what;
    EXPECT_EQ(!choice.error.empty(), c.error) << c.what << ": " << choice.error;
  }
}

// Parsing only records what was given: the last of a repeated option wins, and a token and a token
// file may stand side by side. Which of them counts is left to ChooseFacilitatorToken.
TEST(FacilitatorToken, CommandLine) {
  std::vector<std::string_view> args = {"--facilitator-token",      "first-token-0123456",
                                        "--facilitator-token",      "second-token-012345",
                                        "--facilitator-token-file", "/some/file"};
  ParsedOptions parsed = ParseServerOptions(args);
  ASSERT_EQ(parsed.kind, ParsedOptions::Kind::Run);
  EXPECT_EQ(parsed.options.facilitatorToken, "first-token-0123456");
  EXPECT_EQ(parsed.options.facilitatorTokenFile, fs::path("/some/file"));
  // Either option as the last word, with no value after it, is an error.
  for (std::string_view option : {"--facilitator-token", "--facilitator-token-file"}) {
    std::vector<std::string_view> missing = {option};
    EXPECT_EQ(ParseServerOptions(missing).kind, ParsedOptions::Kind::Error) << option;
  }
  std::vector<std::string_view> none = {"--no-token"};
  EXPECT_FALSE(ParseServerOptions(none).options.facilitatorToken);
}

// The form token is derived from the facilitator's token: the same each time, different for
// another token, and never containing the token itself, since it is written into the page. Its 48
// characters are 24 bytes in hex.
TEST(FacilitatorToken, FormTokenAndForm) {
  std::string form = FacilitatorFormToken(kToken);
  EXPECT_EQ(form, FacilitatorFormToken(kToken));
  EXPECT_NE(form, FacilitatorFormToken("another-token-0123456"));
  EXPECT_EQ(form.find(kToken), std::string::npos);
  EXPECT_EQ(form.size(), 48u);
  // The field is found by its name behind another field; a name that is not in the body gives an
  // empty optional, not an empty string.
  EXPECT_EQ(FormValue("a=1&form=" + form, "form"), form);
  EXPECT_FALSE(FormValue("a=1", "form"));
}

// HMAC-SHA256 as RFC 4231 gives it, which the takers' forms and this page both derive
// their tokens with: a short key, a key with a message of bytes above 127, and a key
// longer than the hash's block, which is hashed first.
TEST(FacilitatorToken, KeyedDigestAsTheStandardGivesIt) {
  struct Case {
    std::string key;
    std::string message;
    const char* digest;
  };
  const Case cases[] = {
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  // The last argument counts bytes, and each byte is two hex digits: 32 gives the whole digest of
  // 64 digits, 16 below gives 32.
  for (const Case& c : cases) {
    EXPECT_EQ(KeyedDigestHex(c.key, c.message, 32), c.digest) << c.message.substr(0, 8);
  }
  // Fewer bytes are the digest's first ones.
  EXPECT_EQ(KeyedDigestHex("Jefe", "what do ya want for nothing?", 16),
            "5bdcc146bf60754e6a042426089575c7");
}

// The two paths differ only in the key's folder, so the identifier must come from the whole path
// and not from the file name. It also depends on the token, so a new token changes the
// identifiers.
TEST(TestIdentifiers, OpaqueAndStable) {
  const fs::path a = fs::path("PRIVATE") / kKeyA / "DATA" / "SAME.TST";
  const fs::path b = fs::path("PRIVATE") / kKeyB / "DATA" / "SAME.TST";
  std::string idA = TestIdentifier(kToken, a);
  EXPECT_EQ(idA, TestIdentifier(kToken, a));
  EXPECT_NE(idA, TestIdentifier(kToken, b));
  EXPECT_NE(idA, TestIdentifier("another-token-0123456", a));
  EXPECT_TRUE(ValidTestIdentifier(idA));
  // Eight digits of the key are enough to fail this, so a shortened key in the identifier is
  // caught too.
  EXPECT_EQ(idA.find(std::string(kKeyA).substr(0, 8)), std::string::npos);
  // In turn: nothing, a path, capitals instead of lowercase digits, and 31 digits, one too few.
  for (std::string_view bad : {"", "../DATA/SAME.TST", "0123456789ABCDEF0123456789ABCDEF",
                               "0123456789abcdef0123456789abcde"}) {
    EXPECT_FALSE(ValidTestIdentifier(bad)) << bad;
  }
}

void WriteTest(const fs::path& path, const TestRecord& test) {
  fs::create_directories(path.parent_path());
  WriteTestFile(path, test);
}

// A finished test with one word marked in each group. Groups and words count from 1, and the
// remainder moves the mark along: group 1 marks word 2, group kWordsPerGroup marks word 1.
TestRecord Complete(const std::string& name) {
  TestRecord t;
  t.takerName = name;
  t.testDate = "01-02-2027";
  t.currentGroup = kGroups;
  t.testComplete = 1;
  for (int g = 1; g <= kGroups; ++g) t.selected[g][g % kWordsPerGroup + 1] = 1;
  return t;
}

// Returns the text of a recovery file without writing it. For a test in progress, `group` is the
// one still to answer: 17 marks word 1 in groups 1 to 16. A complete test ignores `group`.
std::string Recovery(const std::string& name, int group, bool complete) {
  RecoveryRecord r;
  r.test = complete ? Complete(name) : TestRecord{};
  r.test.takerName = name;
  if (!complete) {
    r.test.currentGroup = static_cast<float>(group);
    for (int g = 1; g < group; ++g) r.test.selected[g][1] = 1;
  }
  r.testUnsaved = 1;
  r.changedAt = "01-02-2027 10:00";
  return FormatRecoveryFile(r);
}

TEST(FacilitatorView, ReadsEveryTakersFolder) {
  temprix::testing::TempDir dir;
  const fs::path root = dir.Path();
  WriteTest(root / "DATA" / "SHARED.TST", Complete("Shared Taker"));
  WriteTest(root / "PRIVATE" / kKeyA / "DATA" / "SAME.TST", Complete("Private A"));
  WriteTest(root / "PRIVATE" / kKeyB / "DATA" / "SAME.TST", Complete("Private B"));
  // Not a browser key's folder: not a taker's.
  WriteTest(root / "PRIVATE" / "notakey" / "DATA" / "OTHER.TST", Complete("Nobody"));
  // Files that cannot be read as tests or recovery files are passed over, and the rest of the
  // folder is still listed. A recovery file of a finished test is no test in progress either.
  WriteFile(root / "DATA" / "BROKEN.TST", "not a test\n");
  WriteFile(root / "PRIVATE" / kKeyA / "DATA" / "RA1B2C3D.RCV", Recovery("Still Here", 17, false));
  WriteFile(root / "DATA" / "TEMPRIX.RCV", Recovery("Done Already", 40, true));
  WriteFile(root / "DATA" / "TEMPRIX2.RCV", "damaged");

  // Without the private folders only DATA is read. Its two recovery files are a finished test and
  // a damaged one, so nothing is in progress.
  FacilitatorView shared = ReadFacilitatorView(root, false, kToken);
  ASSERT_EQ(shared.saved.size(), 1u);
  EXPECT_EQ(shared.saved[0].member.name, "Shared Taker");
  EXPECT_TRUE(shared.inProgress.empty());

  // With them come the two SAME.TST files, three saved tests in all. The sizes are asserted
  // because the indexing below relies on them.
  FacilitatorView all = ReadFacilitatorView(root, true, kToken);
  ASSERT_EQ(all.saved.size(), 3u);
  std::set<std::string> ids;
  for (const SavedTest& t : all.saved) {
    ids.insert(t.id);
    EXPECT_TRUE(ValidTestIdentifier(t.id));
    // Only the bare file name is given, so the folder, and the browser key in it, does not show.
    EXPECT_EQ(t.member.file.find('/'), std::string::npos) << t.member.file;
  }
  EXPECT_EQ(ids.size(), 3u) << "the two SAME.TST are told apart";
  // Private A comes before the shared test although it lies in a private folder; the order does
  // not put DATA first.
  EXPECT_EQ(all.saved[0].member.name, "Private A");
  EXPECT_EQ(all.saved[0].member.file, "SAME.TST");
  EXPECT_EQ(all.group.members.size(), 3u);
  EXPECT_EQ(all.group.complete, 3);
  ASSERT_EQ(all.inProgress.size(), 1u);
  EXPECT_EQ(all.inProgress[0].name, "Still Here");
  EXPECT_EQ(all.inProgress[0].group, 17);

  // A second reading of the same folders must give the same identifiers in the same order, so that
  // one taken from an earlier page still means the same test.
  FacilitatorView again = ReadFacilitatorView(root, true, kToken);
  for (size_t i = 0; i < all.saved.size(); ++i) EXPECT_EQ(again.saved[i].id, all.saved[i].id);
}

}  // namespace
}  // namespace temprix::web
