/*
 * Turns typed text into base names of at most eight characters and joins them into test file
 * paths. Saving drops blanks and full stops but keeps the case, while loading keeps them and
 * upper-cases the letters. A name's characters are judged apart from both, so either result can
 * still be refused.
 */
#include "core/files/file_names.h"

#include <algorithm>
#include <cctype>

namespace temprix {

std::string CleanFileName(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '.') out.push_back(c);
  }
  return out;
}

std::string TrimBlanks(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

std::string ToBaseName(std::string_view text) {
  std::string out(text.substr(0, std::min(text.size(), kBaseNameLength)));
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

bool IsPlainBaseName(std::string_view name) {
  if (name.empty() || name.size() > kBaseNameLength) return false;
  // The characters DOS refused in a file name, and the control characters.
  constexpr std::string_view kRefused = " \"*+,./:;<=>?[\\]|";
  return std::none_of(name.begin(), name.end(), [&](char c) {
    // Unsigned, so that bytes above 127 do not turn negative where char is signed and count as
    // control characters.
    auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127 || kRefused.find(c) != std::string_view::npos;
  });
}

std::string SaveBaseName(std::string_view entry, std::string_view current) {
  std::string cleaned = CleanFileName(entry);
  if (cleaned.empty()) cleaned = current;
  return cleaned.substr(0, kBaseNameLength);
}

std::string LoadBaseName(std::string_view entry, std::string_view current) {
  // "my test.tst" becomes "MY TEST.", cut after the eighth character with its blank and full stop
  // still in it.
  return ToBaseName(entry.empty() ? current : entry);
}

std::string TestFilePath(std::string_view dataPath, std::string_view baseName) {
  return std::string(dataPath) + std::string(baseName) + kTestFileExtension;
}

}  // namespace temprix
