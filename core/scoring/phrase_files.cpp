#include "core/scoring/phrase_files.h"

#include <algorithm>

#include "platform/dos_files.h"

namespace temprix {

std::array<std::string, kPhraseLists + 1> PhraseFileNames(char code) {
  std::array<std::string, kPhraseLists + 1> names;
  for (int i = 1; i <= kPhraseLists; ++i) {
    names[i] = std::string(1, code) + std::string(kPhraseList[i].suffix);
  }
  return names;
}

PhraseFile::PhraseFile(const std::filesystem::path& hostPath)
    : items_(ReadWholeFile(hostPath, kPhraseFileLimit)) {}

std::optional<std::string> PhraseFile::Next() {
  if (ended_) return std::nullopt;
  std::string item = items_.ReadText();
  if (item == "@") {
    ended_ = true;
    return std::nullopt;
  }
  // A comma would end an unquoted item, so the files hold "*" in its place.
  std::replace(item.begin(), item.end(), '*', ',');
  return item;
}

}  // namespace temprix
