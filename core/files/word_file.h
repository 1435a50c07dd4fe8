#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "core/files/item_reader.h"
#include "core/test/test_record.h"

namespace temprix {

class DosFiles;

// TEMPRIX.DAT as a forward-only reader: going back means reopening it at its start.
class WordFile {
 public:
  // Opens (or reopens) the file at its start. Throws HostError when it cannot be opened.
  void Open(const DosFiles& files);
  void Close() { reader_.reset(); }
  bool IsOpen() const { return reader_ != nullptr; }
  // The next field; throws HostError when the file is not open or has no more fields.
  std::string NextField();

 private:
  std::unique_ptr<ItemReader> reader_;
};

inline constexpr const char* kWordFileName = "TEMPRIX.DAT";
// 160 words with definitions of at most eight rows of the definitions display: the word
// file stays far below this.
inline constexpr std::size_t kWordFileLimit = 256 * 1024;

// A new, empty test: no name, no marks, no group. The date stays, as the test's entry
// sets it afresh.
void ClearTestRecord(TestRecord& test);
// Reads the next record into the word group and sets the test's currentGroup to its
// number. Throws HostError for a record without four words or with more than ten fields.
void ReadNextGroup(WordFile& file, WordGroup& group, TestRecord& test);
// Reads on until the group numbered n (true) or one above 39 (false). Does not rewind.
bool ReadUpToGroup(WordFile& file, WordGroup& group, TestRecord& test, int n);
// The number at the start of the group in memory (its first field); 0 when there is none.
int GroupNumberOf(const WordGroup& group);

}  // namespace temprix
