#pragma once
#include <string>
#include <string_view>

namespace temprix {

inline constexpr size_t kBaseNameLength = 8;
inline constexpr const char* kTestFileExtension = ".TST";

// Removes every blank and full stop wherever it stands, keeping the rest in order:
// "MY TEST.TST" gives "MYTESTTST", "." gives "".
std::string CleanFileName(std::string_view text);

// Drops the blanks before and after a typed line.
std::string TrimBlanks(std::string_view text);

// Upper-cases the letters a to z and keeps the first eight characters.
std::string ToBaseName(std::string_view text);

// Whether a name can stand for one file of its own inside the data folder: one to eight
// characters a DOS file name may hold. A folder separator, a drive colon, a wildcard or a
// redirection character would make the name point somewhere else or mean something else,
// so such a name is no test file's name.
bool IsPlainBaseName(std::string_view name);

}  // namespace temprix
