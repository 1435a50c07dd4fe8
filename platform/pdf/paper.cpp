/*
 * Matches paper names against the two known sizes, falling from the given setting to the system
 * file and then to A4 when a name is missing or unknown.
 */
#include "platform/pdf/paper.h"

#include <cctype>
#include <fstream>
#include <string>

namespace temprix {

std::optional<Paper> PaperNamed(std::string_view name) {
  std::string lower;
  for (char c : name)
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (lower == kA4.name) return kA4;
  if (lower == kLetter.name) return kLetter;
  return std::nullopt;
}

Paper SystemPaper(const std::optional<std::string>& papersize) {
  if (papersize) {
    if (auto paper = PaperNamed(*papersize)) return *paper;
  }
  std::ifstream file("/etc/papersize");
  std::string word;
  // Comment lines start with "#"; the first other word names the paper.
  while (file >> word) {
    if (word.front() == '#') {
      std::getline(file, word);
      continue;
    }
    if (auto paper = PaperNamed(word)) return *paper;
    // An unknown first name ends the search: "legal letter" gives A4, not Letter.
    break;
  }
  return kA4;
}

}  // namespace temprix
