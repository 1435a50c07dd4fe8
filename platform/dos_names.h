#pragma once
#include <string>
#include <string_view>

namespace temprix {

// File names as DOS sees them: a base of up to eight characters and an extension of up
// to three, compared without regard to case, matched by the wildcards * and ?.

std::string ToUpperAscii(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether a name or pattern holds * or ?.
bool HasWildcards(std::string_view name);

// Whether a host file name fits a DOS directory entry (base 1 to 8 characters, at most one
// full stop, extension up to 3, no blank, comma, quote or control character). Only such
// names take part in wildcard matches; a longer host name is reached by its exact name.
bool IsShortName(std::string_view hostName);

// The upper-cased base and extension of a name, split at its last full stop.
struct ShortName {
  std::string base;
  std::string ext;
};
ShortName SplitShortName(std::string_view hostName);

// Whether `hostName` is selected by `pattern` (a name, no folder). Without wildcards the
// names are compared whole. With wildcards base and extension are compared as the fixed
// 8- and 3-character fields DOS kept them in: ? matches any character, even the blank
// padding, * matches the rest of its field, and the pattern's extension is the part after
// its first full stop ("*.TST" selects SMITH.TST; "*" alone selects names without one).
bool MatchesDosPattern(std::string_view pattern, std::string_view hostName);

// The name COPY and REN make from `source` for a target such as "*.EXE": in base and
// extension alike * takes the rest of the source's field, ? takes the source's character
// at that place, any other character stands for itself. A target without wildcards is
// the name itself ("temprix.ex_" with "*.exe" gives "temprix.exe").
std::string ApplyNameTemplate(std::string_view nameTemplate, std::string_view source);

}  // namespace temprix
