// The options parser every program shares: where options may stand, and what is refused.
#include "platform/program_options.h"

#include <gtest/gtest.h>

namespace temprix {
namespace {

constexpr OptionSpec kSpecs[] = {
    {"plain"}, {"format", 0, true}, {"output", 'o', true}, {"definitions"}, {"", 'v'}};

struct Case {
  OptionPlacement placement;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> given;
  std::vector<std::string> operands;
  std::string refusal;
};

TEST(ProgramOptions, PlacementsValuesAndRefusals) {
  using P = OptionPlacement;
  const Case cases[] = {
      // Only a first word that starts with "--" is an option; the rest stays as typed.
      {P::FirstWord, {"--plain", "--plain", "x"}, {{"plain", ""}}, {"--plain", "x"}, ""},
      {P::FirstWord, {"qe"}, {}, {"qe"}, ""},
      {P::FirstWord, {"x", "--y"}, {}, {"x", "--y"}, ""},
      {P::FirstWord, {"-o", "F"}, {}, {"-o", "F"}, ""},
      {P::FirstWord, {"--", "--y"}, {}, {"--y"}, ""},
      {P::FirstWord, {"--bogus", "x"}, {}, {}, "unrecognized option '--bogus'"},
      // No prefix of a name, however unique.
      {P::FirstWord, {"--pl"}, {}, {}, "unrecognized option '--pl'"},
      {P::Anywhere, {"--form=pdf"}, {}, {}, "unrecognized option '--form=pdf'"},
      {P::Anywhere, {"--form"}, {}, {}, "unrecognized option '--form'"},
      {P::Anywhere, {"--d"}, {}, {}, "unrecognized option '--d'"},
      {P::FirstWord, {"--plain=1"}, {}, {}, "option '--plain' doesn't allow an argument"},
      // Options stop at the first operand; "-" and, without short options, "-x" are operands.
      {P::BeforeOperands, {"--plain", "F", "--bogus"}, {{"plain", ""}}, {"F", "--bogus"}, ""},
      {P::BeforeOperands, {"--", "--x"}, {}, {"--x"}, ""},
      {P::BeforeOperands, {"-", "--plain"}, {}, {"-", "--plain"}, ""},
      {P::BeforeOperands, {"-vo", "F", "A"}, {{"v", ""}, {"output", "F"}}, {"A"}, ""},
      {P::BeforeOperands, {"-x"}, {}, {}, "invalid option -- 'x'"},
      // Anywhere: before, between and after the operands, until "--".
      {P::Anywhere,
       {"A", "--format", "pdf", "B", "-oOUT", "--output=O2", "--", "--plain"},
       {{"format", "pdf"}, {"output", "OUT"}, {"output", "O2"}},
       {"A", "B", "--plain"},
       ""},
      {P::Anywhere, {"--format"}, {}, {}, "option '--format' requires an argument"},
      {P::Anywhere, {"A", "-o"}, {}, {}, "option '-o' requires an argument"},
      {P::Anywhere, {"--format="}, {{"format", ""}}, {}, ""},
  };
  for (const Case& c : cases) {
    ParsedOptions parsed = ParseOptions(kSpecs, c.placement, c.args);
    std::string line = c.args.empty() ? "" : c.args.front();
    EXPECT_EQ(parsed.refusal, c.refusal) << line;
    if (!c.refusal.empty()) continue;
    std::vector<std::pair<std::string, std::string>> given;
    for (const GivenOption& g : parsed.given) given.emplace_back(g.name, g.value);
    EXPECT_EQ(given, c.given) << line;
    EXPECT_EQ(parsed.operands, c.operands) << line;
  }
}

TEST(ProgramOptions, TheNameAProgramWasStartedBy) {
  EXPECT_EQ(ProgramName("/usr/bin/temprix-setup", "setup"), "temprix-setup");
  EXPECT_EQ(ProgramName("form", "form"), "form");
  EXPECT_EQ(ProgramName("", "docpage"), "docpage");
  EXPECT_EQ(ProgramName(nullptr, "docpage"), "docpage");
}

}  // namespace
}  // namespace temprix
