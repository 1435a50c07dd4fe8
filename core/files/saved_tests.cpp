/*
 * Builds the rows of the saved-test list from a folder, a few files per call. The first ReadSome
 * call only lists: it puts the newest names into rows_ and files_, which keep the same order and
 * length. Later calls move next_ along both and replace each bare row with what SavedTestFrom
 * makes of the file's bytes. A malformed file shows as a row whose isTest is still false.
 */
#include "core/files/saved_tests.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "core/files/file_names.h"
#include "core/files/item_reader.h"
#include "core/files/test_file.h"
#include "platform/dos_files.h"
#include "platform/dos_names.h"
#include "platform/host_error.h"

namespace temprix {

namespace fs = std::filesystem;

namespace {

constexpr int kTestFileLines = 42;

// The views point into bytes, which must outlive them. "A\r\nB\r\n" gives A and B.
std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// The numbers of one line, when it holds exactly `count` of them and nothing else.
std::optional<std::vector<double>> LineNumbers(std::string_view line, size_t count) {
  // The reader sees this line alone, so a short line cannot fill its count from the next one.
  ItemReader in{std::string(line)};
  std::vector<double> numbers;
  try {
    while (numbers.size() < count) {
      std::optional<double> n = in.ReadNumber();
      if (!n) return std::nullopt;
      numbers.push_back(*n);
    }
    if (!in.AtEnd()) return std::nullopt;
  } catch (const HostError&) {
    return std::nullopt;
  }
  return numbers;
}

// NaN fails the first comparison and infinity a bound, so neither gets as far as the cast to int.
bool WholeIn(double v, double low, double high) {
  return v == std::floor(v) && v >= low && v <= high;
}

}  // namespace

std::string SavedTestProgress(const SavedTest& test) {
  if (!test.isTest) return std::string(kNotATest);
  if (test.complete) return "Complete";
  return "Group " + std::to_string(test.group) + " of 40";
}

SavedTest SavedTestFrom(std::string baseName, const std::string& bytes) {
  SavedTest row;
  row.baseName = std::move(baseName);
  std::vector<std::string_view> lines = Lines(bytes);
  // A last line end leaves nothing after it.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  // An early return from here on leaves isTest false, though takerName and testDate may already be
  // filled, so isTest has to be looked at first.
  if (static_cast<int>(lines.size()) != kTestFileLines) return row;
  try {
    ItemReader head{std::string(lines[0])};
    row.takerName = head.ReadText();
    row.testDate = head.ReadText();
    if (!head.AtEnd()) return row;
  } catch (const HostError&) {
    return row;
  }
  // The second number, the skipped count, may have any value: 7,-50,0 passes as group 7,
  // unfinished.
  std::optional<std::vector<double>> state = LineNumbers(lines[1], 3);
  if (!state) return row;
  double group = (*state)[0], complete = (*state)[2];
  if (!WholeIn(group, 0, 40) || !WholeIn(complete, 0, 1)) return row;
  for (int g = 2; g < kTestFileLines; ++g) {
    if (!LineNumbers(lines[g], 5)) return row;
  }
  row.group = static_cast<int>(group);
  row.complete = complete == 1;
  row.isTest = true;
  return row;
}

SavedTestReader::SavedTestReader(fs::path folder, std::size_t most)
    : folder_(std::move(folder)), most_(most) {}

void SavedTestReader::List() {
  listed_ = true;
  struct Entry {
    fs::file_time_type modified;
    fs::path path;
  };
  std::vector<Entry> entries;
  std::error_code ec;
  fs::directory_iterator it(folder_, ec);
  if (ec) {
    // With listed_ set and no rows, Done() is true at once and ReadAll ends.
    failed_ = true;
    return;
  }
  // Each increment sets ec afresh, so an error on one file skips that file only. A failed
  // increment ends the listing with the entries found so far.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::path& path = it->path();
    if (ToUpperAscii(path.extension().string()) != kTestFileExtension) continue;
    std::string stem = path.stem().string();
    // Only a name the prompts can give back names the file.
    if (!IsPlainBaseName(stem) || !it->is_regular_file(ec)) continue;
    fs::file_time_type modified = it->last_write_time(ec);
    if (ec) continue;
    entries.push_back({modified, path});
  }
  auto newer = [](const Entry& a, const Entry& b) {
    if (a.modified != b.modified) return a.modified > b.modified;
    return a.path.filename() < b.path.filename();
  };
  // Only the kept part is put in order: of 1500 files with most_ at 1000, the newest 1000 are
  // sorted and 500 dropped.
  size_t kept = std::min(most_, entries.size());
  std::partial_sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(kept),
                    entries.end(), newer);
  entries.resize(kept);
  for (Entry& e : entries) {
    SavedTest row;
    row.baseName = ToBaseName(e.path.stem().string());
    rows_.push_back(std::move(row));
    files_.push_back(std::move(e.path));
  }
}

bool SavedTestReader::ReadSome(std::size_t files) {
  if (!listed_) {
    List();
    return !Done();
  }
  for (; files > 0 && next_ < rows_.size(); --files, ++next_) {
    std::string bytes;
    try {
      bytes = ReadWholeFile(files_[next_], kTestFileLimit);
    } catch (const HostError&) {
      // The loop still steps next_ and counts the file, so an unreadable one cannot hold up the
      // rest.
      continue;  // listed as no test
    }
    rows_[next_] = SavedTestFrom(rows_[next_].baseName, bytes);
  }
  return !Done();
}

void SavedTestReader::ReadAll() {
  while (ReadSome(64)) {
  }
}

// The folder variable decides alone when it is set; without it, an unset or empty owner key shows
// the list.
bool SavedTestsShown(const DosFiles& files) {
  // temprix-web says whether its session's folder is the taker's own; any other TEMPRIX
  // with an owner key shares its folder with other takers.
  if (std::optional<std::string> own = files.Environment(kOwnFolderVariable)) return *own == "1";
  return files.Environment("TEMPRIX_OWNER").value_or("").empty();
}

}  // namespace temprix
