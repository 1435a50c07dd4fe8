#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace temprix {

// One option a program takes: "--name", "-l" or both. A value comes after "=" or as the
// next word ("--name=V", "--name V"); a short option's also joined ("-lV") or next.
struct OptionSpec {
  std::string_view name;  // the long name without its dashes; empty for a short option alone
  char letter = 0;        // the short form; 0 for none
  bool takesValue = false;
};

// Where a program's options may stand.
enum class OptionPlacement {
  // Only the first word may be an option (TEMPRIX: whatever follows is the tail).
  FirstWord,
  // Options until the first word that is no option, which starts the operands.
  BeforeOperands,
  // Options before, between and after the operands.
  Anywhere,
};

// An option as given, by its declared long name (its letter when it has none).
struct GivenOption {
  std::string_view name;
  std::string value;
};

struct ParsedOptions {
  std::vector<GivenOption> given;  // in the order typed
  std::vector<std::string> operands;
  // Why the command line is refused ("unrecognized option '--bogus'"); empty when it is not.
  std::string refusal;

  bool Refused() const { return !refusal.empty(); }
  bool Has(std::string_view name) const;
};

// Parses args (the words after the program's name) by the C library's getopt_long, with
// these rules on top of it: a long option is taken only as typed in full (no unique
// prefixes), "--" ends the options, "-" is an operand, and a program without short options
// takes a word like "-x" as an operand where it stops at operands. Under FirstWord only a
// first word that starts with "--" is looked at as an option.
ParsedOptions ParseOptions(std::span<const OptionSpec> specs, OptionPlacement placement,
                           const std::vector<std::string>& args);

// The name a program was started by (argv[0] without its folders), which its help,
// version and messages use; `fallback` when argv[0] is missing or empty.
std::string ProgramName(const char* argv0, std::string_view fallback);

// Writes a refused command line to standard error as GNU programs do ("PROG: why" and
// "Try 'PROG --help' for more information.") and returns the exit status for it, 2.
int RefuseCommandLine(std::string_view program, std::string_view refusal);

}  // namespace temprix
