#pragma once
#include <memory>
#include <string>

#include "answering/test_record.h"
#include "testfiles/item_reader.h"

namespace temprix {

class DosFiles;
struct Program;

// TEMPRIX.DAT as a forward-only reader: going back means reopening it at its start.
class WordFile {
 public:
  // Opens (or reopens) the file at its start. Throws FileError when it cannot be opened.
  void Open(const DosFiles& files);
  void Close() { reader_.reset(); }
  bool IsOpen() const { return reader_ != nullptr; }
  // The next field; throws FileError when the file is not open or has no more fields.
  std::string NextField();

 private:
  std::unique_ptr<ItemReader> reader_;
};

inline constexpr const char* kWordFileName = "TEMPRIX.DAT";

void ResetTestRecordFields(Program& p);
// Closes the word file and opens it again at its start.
void RewindWordFile(Program& p);
// Reads the next record into the word group and sets currentGroup to its number.
void ReadNextGroup(Program& p);
// Reads on until the group numbered n (true) or one above 39 (false). Does not rewind.
bool ReadUpToGroup(Program& p, int n);
// The number at the start of the group in memory (its first field); 0 when there is none.
int GroupNumberOf(const WordGroup& group);

}  // namespace temprix
