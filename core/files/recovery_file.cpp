#include "core/files/recovery_file.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/files/item_reader.h"
#include "core/files/test_file.h"
#include "platform/host_error.h"

namespace temprix {

namespace {

constexpr std::string_view kMarker = "TEMPRIX RECOVERY";
constexpr int kVersion = 1;
constexpr int kTestFileLines = 2 + kGroups;
constexpr std::string_view kLineEnd = "\r\n";
constexpr int kLargestNumber = 1 << 20;

// FNV-1a: the same bytes give the same number on every machine and in every run.
std::uint64_t StableHash(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Hex(std::uint64_t value) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llX", static_cast<unsigned long long>(value));
  return buf;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  // Written by us from plain names and the clock, but a quote would still end the item.
  for (char c : text) out.push_back(c == '"' || c == '\r' || c == '\n' ? ' ' : c);
  return out + "\"";
}

std::string Number(int value) {
  return std::to_string(value);
}

// The end of the n-th line: texts of the test file never hold a line break.
std::optional<size_t> EndOfLines(std::string_view bytes, int lines) {
  size_t pos = 0;
  for (int i = 0; i < lines; ++i) {
    size_t end = bytes.find(kLineEnd, pos);
    if (end == std::string_view::npos) return std::nullopt;
    pos = end + kLineEnd.size();
  }
  return pos;
}

// A resumption number: whole and within its field's range, since the revisit pass indexes
// the skipped-group list with it.
int WholeItem(ItemReader& in, int lowest, int highest) {
  std::optional<double> v = in.ReadNumber();
  if (!v || !(*v >= lowest && *v <= highest) || *v != std::floor(*v)) {
    throw HostError("recovery item out of range");
  }
  return static_cast<int>(*v);
}

}  // namespace

std::string OwnerHash(std::string_view ownerKey) {
  return ownerKey.empty() ? std::string() : Hex(StableHash(ownerKey));
}

std::string FormatRecoveryFile(const RecoveryRecord& r) {
  std::string out = FormatTestFile(r.test);
  out += Quoted(kMarker) + "," + Number(kVersion) + std::string(kLineEnd);
  out += Quoted(r.owner) + "," + Quoted(r.changedAt) + std::string(kLineEnd);
  out += Quoted(r.fileBaseName) + "," + Number(r.testUnsaved) + "," + Number(r.groupInMemory) +
         std::string(kLineEnd);
  out += FormatFileNumber(r.test.keepCurrentGroup) + "," + FormatFileNumber(r.test.revisitActive) +
         "," + Number(r.revisit.revisitCount) + "," + Number(r.revisit.revisitIndex) + "," +
         Number(r.revisit.lastRevisited) + std::string(kLineEnd);
  out += Quoted(Hex(StableHash(out))) + std::string(kLineEnd);
  return out;
}

std::optional<RecoveryRecord> ParseRecoveryFile(std::string_view bytes) {
  std::optional<size_t> head = EndOfLines(bytes, kTestFileLines);
  std::optional<size_t> body = EndOfLines(bytes, kTestFileLines + 4);
  if (!head || !body) return std::nullopt;
  try {
    ItemReader check{std::string(bytes.substr(*body))};
    if (check.ReadText() != Hex(StableHash(bytes.substr(0, *body))) || !check.AtEnd()) {
      return std::nullopt;
    }
    RecoveryRecord r;
    ReadTestItems(std::string(bytes.substr(0, *head)), r.test);
    ItemReader in{std::string(bytes.substr(*head, *body - *head))};
    if (in.ReadText() != kMarker || WholeItem(in, 0, kLargestNumber) != kVersion)
      return std::nullopt;
    r.owner = in.ReadText();
    r.changedAt = in.ReadText();
    r.fileBaseName = in.ReadText();
    r.testUnsaved = WholeItem(in, 0, 1);
    // Only compared, never an index: as wide as the word file's group numbers.
    r.groupInMemory = WholeItem(in, 0, kLargestNumber);
    r.test.keepCurrentGroup = static_cast<float>(WholeItem(in, 0, 1));
    r.test.revisitActive = static_cast<float>(WholeItem(in, 0, 1));
    r.revisit.revisitCount = WholeItem(in, 0, kGroups);
    // One past the count once the pass has run through the list.
    r.revisit.revisitIndex = WholeItem(in, 0, kGroups + 1);
    r.revisit.lastRevisited = WholeItem(in, -kLargestNumber, kLargestNumber);
    if (!in.AtEnd()) return std::nullopt;
    return r;
  } catch (const HostError&) {
    return std::nullopt;
  }
}

bool HoldsUnsavedChanges(const RecoveryRecord& r) {
  return r.testUnsaved == 1 && (r.test.currentGroup > 0 || r.test.testComplete == 1);
}

}  // namespace temprix
