/*
 * Turns the word file's fields into the word group held in Program. ReadNextGroup pulls fields
 * through WordFile until one starts with '@', and ReadUpToGroup repeats that, moving currentGroup
 * along. Reading only goes forward, so a group already passed needs RewindWordFile first.
 */
#include "answering/word_file.h"

#include <cstdlib>

#include "platform/dos_files.h"
#include "platform/file_error.h"
#include "shell/program.h"

namespace temprix {

void WordFile::Open(const DosFiles& files) {
  // Dropped first, so a failed open leaves no old reader behind.
  reader_.reset();
  reader_ = std::make_unique<ItemReader>(ItemReader::FromFile(files.ToHost(kWordFileName)));
}

std::string WordFile::NextField() {
  if (!reader_) throw FileError("word file not open");
  return reader_->ReadText();
}

void ResetTestRecordFields(Program& p) {
  TestRecord& t = p.test;
  t.currentGroup = t.keepCurrentGroup = t.testComplete = t.revisitActive = t.skippedCount = 0;
  t.takerName.clear();
  for (auto& g : t.selected) g.fill(0);
  RewindWordFile(p);
}

void RewindWordFile(Program& p) {
  p.wordFile.Close();
  p.wordFile.Open(p.host.Files());
}

namespace {
// VAL: the decimal number at the start of a text, 0 when there is none.
int LeadingNumber(const std::string& text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  long v = 0;
  bool any = false;
  // The cap keeps the value to 999999 at most, so a long run of digits cannot overflow.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && v < 100000; ++i) {
    v = v * 10 + (text[i] - '0');
    any = true;
  }
  return any ? static_cast<int>(v) : 0;
}
}  // namespace

void ReadNextGroup(Program& p) {
  WordGroup& wg = p.group;
  int n = 1;
  for (;;) {
    std::string field = p.wordFile.NextField();
    bool terminator = !field.empty() && field[0] == '@';
    // The '@' field takes a slot too, so at most nine fields can precede it.
    if (n > 10) throw FileError("word group with more than ten fields");
    wg.groupField[n] = std::move(field);
    if (terminator) break;
    ++n;
  }
  // Leaves out the '@' field: a number, four words and '@' end with n at 6, giving 5.
  wg.fieldCount = n - 1;
  if (wg.fieldCount < 1 + kWordsPerGroup) throw FileError("word group with fewer than four words");
  for (int i = 2; i <= wg.fieldCount && i - 1 <= kWordsPerGroup; ++i) {
    const std::string& entry = wg.groupField[i];
    // An entry without a full stop is all word.
    size_t stop = entry.find('.');
    wg.entryWord[i - 1] = stop == std::string::npos ? entry : entry.substr(0, stop);
  }
  p.test.currentGroup = static_cast<float>(LeadingNumber(wg.groupField[1]));
}

int GroupNumberOf(const WordGroup& group) {
  return LeadingNumber(group.groupField[1]);
}

bool ReadUpToGroup(Program& p, int n) {
  for (;;) {
    ReadNextGroup(p);
    if (p.test.currentGroup == n) return true;
    // A search for group 40 has already matched above, so it still returns true.
    if (p.test.currentGroup > 39) return false;
  }
}

}  // namespace temprix
