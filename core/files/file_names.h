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

// The base name a save takes from the typed entry: blanks and full stops removed, the
// current name kept when nothing else is left, at most eight characters.
std::string SaveBaseName(std::string_view entry, std::string_view current);
// The base name a load takes: the entry as typed (blanks and full stops stay and name no
// file), or the current name for an empty entry; upper-cased, at most eight characters.
std::string LoadBaseName(std::string_view entry, std::string_view current);
// dataPath + name + ".TST".
std::string TestFilePath(std::string_view dataPath, std::string_view baseName);

}  // namespace temprix
