/*
 * Reads the word file forward, record by record. ReadNextGroup draws fields from WordFile until
 * one starts with @, and ReadUpToGroup repeats that until the wanted number turns up; both leave
 * the last record read in the word group and its number in currentGroup.
 */
#include "core/files/word_file.h"

#include "platform/dos_files.h"
#include "platform/host_error.h"

namespace temprix {

void WordFile::Open(const DosFiles& files) {
  // Dropped first, so that a failed open leaves the file closed and not at its old position.
  reader_.reset();
  reader_ = std::make_unique<ItemReader>(
      ItemReader::FromFile(files.ToHost(kWordFileName), kWordFileLimit));
}

std::string WordFile::NextField() {
  if (!reader_) throw HostError("word file not open");
  return reader_->ReadText();
}

void ClearTestRecord(TestRecord& t) {
  t.currentGroup = t.keepCurrentGroup = t.testComplete = t.revisitActive = t.skippedCount = 0;
  t.takerName.clear();
  for (auto& g : t.selected) g.fill(0);
}

namespace {
// VAL: the decimal number at the start of a text, 0 when there is none.
int LeadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  long v = 0;
  bool any = false;
  // The bound on v stops the loop at six digits, before v could overflow.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && v < 100000; ++i) {
    v = v * 10 + (text[i] - '0');
    any = true;
  }
  return any ? static_cast<int>(v) : 0;
}
}  // namespace

void ReadNextGroup(WordFile& file, WordGroup& wg, TestRecord& test) {
  int n = 1;
  for (;;) {
    std::string field = file.NextField();
    bool terminator = !field.empty() && field[0] == '@';
    if (n > 10) throw HostError("word group with more than ten fields");
    wg.groupField[n] = std::move(field);
    if (terminator) break;
    ++n;
  }
  // The terminator is stored but not counted: a number, four words and @ end with n at 6 and
  // fieldCount at 5, the least allowed.
  wg.fieldCount = n - 1;
  if (wg.fieldCount < 1 + kWordsPerGroup) throw HostError("word group with fewer than four words");
  for (int i = 2; i <= wg.fieldCount && i - 1 <= kWordsPerGroup; ++i) {
    const std::string& entry = wg.groupField[i];
    // An entry without a full stop is all word.
    size_t stop = entry.find('.');
    wg.entryWord[i - 1] = stop == std::string::npos ? entry : entry.substr(0, stop);
  }
  test.currentGroup = static_cast<float>(LeadingNumber(wg.groupField[1]));
}

int GroupNumberOf(const WordGroup& group) {
  return LeadingNumber(group.groupField[1]);
}

bool ReadUpToGroup(WordFile& file, WordGroup& group, TestRecord& test, int n) {
  for (;;) {
    ReadNextGroup(file, group, test);
    if (test.currentGroup == n) return true;
    // Tested after the match, so asking for group 40 still succeeds.
    if (test.currentGroup > 39) return false;
  }
}

}  // namespace temprix
