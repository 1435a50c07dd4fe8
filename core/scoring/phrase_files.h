#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/files/item_reader.h"

namespace temprix {

// The six key-phrase lists of a temperament, in the order they are shown and printed.
// A key-phrase file holds one screen's list of phrases; one far longer is none.
inline constexpr std::size_t kPhraseFileLimit = 64 * 1024;
inline constexpr int kPhraseLists = 6;

struct PhraseList {
  std::string_view suffix;         // the file name after the temperament's code letter
  std::string_view screenHeading;  // the category as the display names it
  std::string_view paperHeading;   // the category as the chart prints it
};

// 1-based: entry i is list i; entry 0 is unused.
inline constexpr std::array<PhraseList, kPhraseLists + 1> kPhraseList = {{
    {"", "", ""},
    {"SE.DAT", "Strengths - Emotions", "Strengths - EMOTIONS"},
    {"SW.DAT", "Strengths - Work", "Strengths - WORK"},
    {"SF.DAT", "Strengths - Friends", "Strengths - FRIENDS"},
    {"WE.DAT", "Weaknesses - Emotions", "Weaknesses - EMOTIONS"},
    {"WW.DAT", "Weaknesses - Work", "Weaknesses - WORK"},
    {"WF.DAT", "Weaknesses - Friends", "Weaknesses - FRIENDS"},
}};

// The six key-phrase file names of a temperament code ("SSE.DAT" ... "SWF.DAT" for "S"),
// 1-based. They carry no folder: the files are looked up in the current directory.
std::array<std::string, kPhraseLists + 1> PhraseFileNames(char code);

// One key-phrase file, read phrase by phrase up to its closing "@" item.
class PhraseFile {
 public:
  // Reads the file; throws HostError when it cannot be opened.
  explicit PhraseFile(const std::filesystem::path& hostPath);

  // The next phrase with every "*" turned into the comma it stands for, or nothing once
  // the "@" item is reached. Throws HostError when the file ends before it.
  std::optional<std::string> Next();

 private:
  ItemReader items_;
  bool ended_ = false;
};

}  // namespace temprix
