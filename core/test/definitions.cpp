#include "core/test/definitions.h"

namespace temprix {

namespace {

constexpr size_t kFirstRowLength = 75;
constexpr size_t kFurtherRowLength = 55;

// The last position after which a row always ends; eight rows hold 460 characters.
constexpr size_t kLastFixedBreak = 405;

// A row ends right after the character at position 75, 130, ... 405 of the entry, even when
// it is the entry's last one. An entry longer than the word file allows goes on every 55
// characters, but only while characters follow, so that no row runs past column 77.
bool EndsRow(size_t position, size_t length) {
  if (position < kFirstRowLength || (position - kFirstRowLength) % kFurtherRowLength != 0) {
    return false;
  }
  return position <= kLastFixedBreak || position < length;
}

}  // namespace

std::vector<std::string> DefinitionRows(const WordGroup& group) {
  std::vector<std::string> rows;
  for (int field = 2; field <= 1 + kWordsPerGroup; ++field) {
    const std::string& entry = group.groupField[field];
    std::string row;
    for (size_t i = 0; i < entry.size(); ++i) {
      row += entry[i] == '*' ? ',' : entry[i];
      if (EndsRow(i + 1, entry.size())) {
        rows.push_back(std::move(row));
        row = std::string(20, ' ');
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace temprix
