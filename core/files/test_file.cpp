#include "core/files/test_file.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "core/files/item_reader.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "platform/replacement_file.h"

namespace temprix {

std::string FormatFileNumber(float value) {
  if (value == std::floor(value) && std::fabs(value) < 1e7f) {
    return std::to_string(static_cast<long long>(value));
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
  std::string s = buf;
  // Shortest form: drop trailing zeros of the fraction, and the zero before the point.
  if (s.find('E') == std::string::npos && s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

namespace {
// A double quote or a line break inside a text would end the item early and shift every
// later item, so the file could not be read back: they are written as an apostrophe and
// a blank.
std::string FileText(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out.push_back(c == '"' ? '\'' : (c == '\r' || c == '\n') ? ' ' : c);
  return out + "\"";
}
}  // namespace

std::string FormatTestFile(const TestRecord& r) {
  std::string out;
  out += FileText(r.takerName) + "," + FileText(r.testDate) + "\r\n";
  out += FormatFileNumber(r.currentGroup) + "," + FormatFileNumber(r.skippedCount) + "," +
         FormatFileNumber(r.testComplete) + "\r\n";
  for (int g = 1; g <= kGroups; ++g) {
    for (int w = 1; w <= kWordsPerGroup; ++w) out += FormatFileNumber(r.selected[g][w]) + ",";
    out += FormatFileNumber(r.skippedGroups[g]) + "\r\n";
  }
  return out;
}

bool WriteTestFile(const std::filesystem::path& path, const TestRecord& record,
                   ExistingFile existing) {
  namespace fs = std::filesystem;
  if (existing == ExistingFile::Keep) {
    ReplacementFile file(path);
    file.Write(FormatTestFile(record));
    return file.CommitIfAbsent();
  }
  std::error_code ec;
  fs::file_status old = fs::status(path, ec);
  bool replacing = !ec && fs::exists(old);
  if (replacing) {
    // A file without write permission is write-protected, as a read-only file was on DOS,
    // even for a user whom the host would let replace it.
    constexpr auto kWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if (!fs::is_regular_file(old) || (old.permissions() & kWrite) == fs::perms::none ||
        ::access(path.c_str(), W_OK) != 0) {
      throw HostError("write-protected: " + path.string());
    }
  }
  // Through a temporary file and a rename: a failure leaves the old file as it was.
  WriteFileAtomically(path, FormatTestFile(record));
  if (replacing) fs::permissions(path, old.permissions(), ec);
  return true;
}

void ReadTestItems(std::string bytes, TestRecord& r) {
  ItemReader in(std::move(bytes));
  // A number item that is no number reads as 0.
  auto number = [&in] { return static_cast<float>(in.ReadNumber().value_or(0)); };
  r.takerName = in.ReadText();
  r.testDate = in.ReadText();
  r.currentGroup = number();
  r.skippedCount = number();
  r.testComplete = number();
  for (int g = 1; g <= kGroups; ++g) {
    for (int w = 1; w <= kWordsPerGroup; ++w) r.selected[g][w] = number();
    r.skippedGroups[g] = number();
  }
}

bool PrepareLoadedTest(TestRecord& t) {
  t.keepCurrentGroup = 0;
  t.revisitActive = 0;
  return t.testComplete != 1 && t.currentGroup > 0;
}

int WindTargetGroup(const TestRecord& t) {
  if (t.testComplete == 1 || t.currentGroup == 0) return 0;
  // A file may hold any number, or none at all; only groups 1 to 40 can be read up to.
  float target = std::clamp(std::floor(t.currentGroup) - 1.0f, 0.0f, 40.0f);
  return target >= 1 ? static_cast<int>(target) : 0;
}

void ReadTestFile(const std::filesystem::path& path, TestRecord& record) {
  ReadTestItems(ReadWholeFile(path, kTestFileLimit), record);
}

}  // namespace temprix
