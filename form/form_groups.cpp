/*
 * Reads the word groups in sequence from one open word file and copies them into FormGroup values.
 * A fault in any group throws, so the caller gets the full list or nothing.
 */
#include "form/form_groups.h"

#include "core/files/word_file.h"
#include "platform/host_error.h"

namespace temprix {

std::vector<FormGroup> ReadFormGroups(const DosFiles& files) {
  WordFile file;
  file.Open(files);
  WordGroup group;
  TestRecord test;
  std::vector<FormGroup> groups;
  for (int g = 1; g <= kGroups; ++g) {
    try {
      ReadNextGroup(file, group, test);
    } catch (const HostError& e) {
      throw HostError(std::string(kWordFileName) + ": group " + std::to_string(g) + ": " +
                      e.what());
    }
    // A form whose numbers are not quick entry's would be typed in wrong.
    if (test.currentGroup != static_cast<float>(g)) {
      throw HostError(std::string(kWordFileName) + ": group " + std::to_string(g) +
                      " expected, found \"" + group.groupField[1] + "\"");
    }
    FormGroup form;
    form.number = g;
    for (int w = 1; w <= kWordsPerGroup; ++w) {
      form.word[w] = group.entryWord[w];
      // Field 1 holds the group's number, so the entries sit one place further on: word 1 in field
      // 2, word 4 in field 5.
      form.entry[w] = group.groupField[w + 1];
    }
    groups.push_back(std::move(form));
  }
  return groups;
}

}  // namespace temprix
