/*
 * Turns a test record into the text of a test file and back. FormatTestFile and ReadTestItems go
 * through the items in the same order, so a change to one needs the same change in the other; the
 * functions that take a path only add the file access.
 */
#include "testfiles/test_file.h"

#include <cmath>
#include <cstdio>

#include "platform/dos_files.h"
#include "platform/file_error.h"
#include "testfiles/item_reader.h"

namespace temprix {

std::string FormatFileNumber(float value) {
  // Whole numbers below 1e7 print without point or exponent; 12345678 falls through to %.7G and
  // becomes 1.234568E+07.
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
  // 0.5 arrives as "0.5" and leaves as ".5"; for -0.5 the erase starts at index 1, which keeps the
  // sign.
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s;
}

std::string FormatTestFile(const TestRecord& r) {
  std::string out;
  out += '"' + r.takerName + "\",\"" + r.testDate + "\"\r\n";
  out += FormatFileNumber(r.currentGroup) + "," + FormatFileNumber(r.skippedCount) + "," +
         FormatFileNumber(r.testComplete) + "\r\n";
  // Groups and words count from 1. The group's skippedGroups value ends its line, so every word
  // before it can carry a comma.
  for (int g = 1; g <= kGroups; ++g) {
    for (int w = 1; w <= kWordsPerGroup; ++w) out += FormatFileNumber(r.selected[g][w]) + ",";
    out += FormatFileNumber(r.skippedGroups[g]) + "\r\n";
  }
  return out;
}

void WriteTestFile(const std::filesystem::path& path, const TestRecord& record) {
  HostFile f(path, HostFile::Mode::Write);
  f.Write(FormatTestFile(record));
  f.Close();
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

void ReadTestFile(const std::filesystem::path& path, TestRecord& record) {
  ReadTestItems(ReadWholeFile(path), record);
}

}  // namespace temprix
