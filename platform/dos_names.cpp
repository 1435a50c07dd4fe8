#include "platform/dos_names.h"

#include <algorithm>
#include <cctype>

namespace temprix {

namespace {

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// A pattern's base and extension: split at the first full stop.
std::pair<std::string_view, std::string_view> SplitPattern(std::string_view pattern) {
  size_t dot = pattern.find('.');
  if (dot == std::string_view::npos) return {pattern, {}};
  return {pattern.substr(0, dot), pattern.substr(dot + 1)};
}

// A source name's base and extension, as the host spells them: split at the last full
// stop, unless the name begins with it.
std::pair<std::string_view, std::string_view> SplitSource(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

// One fixed-width field of a wildcard pattern against the same field of a name; both are
// padded with blanks to the width, and whatever lies past the width is not compared.
bool FieldMatches(std::string_view pattern, std::string_view field, size_t width) {
  for (size_t i = 0; i < width; ++i) {
    char p = i < pattern.size() ? pattern[i] : ' ';
    if (p == '*') return true;
    if (p == '?') continue;
    char f = i < field.size() ? field[i] : ' ';
    if (Upper(p) != Upper(f)) return false;
  }
  return true;
}

std::string FillField(std::string_view nameTemplate, std::string_view source) {
  std::string out;
  for (size_t i = 0; i < nameTemplate.size(); ++i) {
    char t = nameTemplate[i];
    if (t == '*') {
      if (i < source.size()) out += source.substr(i);
      break;
    }
    if (t == '?') {
      if (i < source.size()) out += source[i];
    } else {
      out += t;
    }
  }
  return out;
}

}  // namespace

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), Upper);
  return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

bool HasWildcards(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool IsShortName(std::string_view hostName) {
  if (hostName.empty() || hostName.front() == '.') return false;
  for (char c : hostName) {
    auto u = static_cast<unsigned char>(c);
    // A blank, comma or quote inside a listed name would split it for whoever reads a listing.
    if (u < 0x20 || u == 0x7f || c == ' ' || c == ',' || c == '"' || c == '*' || c == '?' ||
        c == '/' || c == '\\')
      return false;
  }
  size_t dot = hostName.find('.');
  if (dot == std::string_view::npos) return hostName.size() <= 8;
  if (hostName.find('.', dot + 1) != std::string_view::npos) return false;
  return dot <= 8 && hostName.size() - dot - 1 <= 3;
}

ShortName SplitShortName(std::string_view hostName) {
  auto [base, ext] = SplitSource(hostName);
  return {ToUpperAscii(base), ToUpperAscii(ext)};
}

bool MatchesDosPattern(std::string_view pattern, std::string_view hostName) {
  if (!HasWildcards(pattern)) {
    // "SMITH." names SMITH with no extension.
    if (!pattern.empty() && pattern.back() == '.') pattern.remove_suffix(1);
    return EqualsIgnoringCase(pattern, hostName);
  }
  if (!IsShortName(hostName)) return false;
  auto [patternBase, patternExt] = SplitPattern(pattern);
  auto [base, ext] = SplitSource(hostName);
  return FieldMatches(patternBase, base, 8) && FieldMatches(patternExt, ext, 3);
}

std::string ApplyNameTemplate(std::string_view nameTemplate, std::string_view source) {
  auto [templateBase, templateExt] = SplitPattern(nameTemplate);
  // A lone * keeps the whole name, extension included.
  if (nameTemplate == "*") templateExt = "*";
  auto [base, ext] = SplitSource(source);
  std::string name = FillField(templateBase, base);
  std::string extension = FillField(templateExt, ext);
  return extension.empty() ? name : name + "." + extension;
}

}  // namespace temprix
