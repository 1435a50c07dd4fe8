#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/test/test_record.h"

namespace temprix {

class DosFiles;

// One word group as the form prints it: its number, and its four words with their whole
// entries (word, full stop, definition) in word order 1 to 4, as quick entry numbers them.
struct FormGroup {
  int number = 0;
  std::array<std::string, kWordsPerGroup + 1> word{};   // 1-based
  std::array<std::string, kWordsPerGroup + 1> entry{};  // 1-based
};

// The 40 groups of TEMPRIX.DAT in the current folder, read with TEMPRIX's own word-file
// reader. Throws HostError when the file is missing, a record is malformed, or the groups
// are not numbered 1 to 40 in order.
std::vector<FormGroup> ReadFormGroups(const DosFiles& files);

}  // namespace temprix
