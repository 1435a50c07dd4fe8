/*
 * Prepares a test for export: its scores, temperament names, skipped count and text as valid
 * UTF-8. The values may come from a hand-edited file, so the count is brought into range and bad
 * bytes are replaced rather than refused.
 */
#include "core/group/exported_test.h"

#include <cmath>

#include "platform/cp437.h"

namespace temprix {

ExportedTest ScoreForExport(std::string file, const TestRecord& test) {
  ExportedTest out{std::move(file), test, {}};
  ComputeScores(out.test, out.scores);
  return out;
}

std::string TemperamentTitle(char code) {
  std::string name(TemperamentName(code));
  for (size_t i = 1; i < name.size(); ++i) {
    // Holds for the letters A to Z only; any other character would be shifted too.
    name[i] = static_cast<char>(name[i] - 'A' + 'a');
  }
  return name;
}

std::string MajorOf(const ScoreSummary& scores) {
  return scores.Tied() ? "tie" : TemperamentTitle(scores.rankOrder[1]);
}

std::vector<std::string> TiedTemperaments(const ScoreSummary& scores) {
  std::vector<std::string> tied;
  if (!scores.Tied()) return tied;
  for (int t = 1; t <= kTemperaments; ++t) {
    // Compared with the first sorted total, so the names come in kTemperamentCode order, not by
    // rank.
    if (scores.tally[t].total == scores.sortedTotals[1]) {
      tied.push_back(TemperamentTitle(kTemperamentCode[t]));
    }
  }
  return tied;
}

bool IsComplete(const TestRecord& test) {
  return test.testComplete == 1;
}

int SkippedInUse(const TestRecord& test) {
  float count = test.skippedCount;
  // A hand-edited count may be negative (the revisit question's -50), a fraction or huge.
  if (!(count > 0)) return 0;
  return count >= kGroups ? kGroups : static_cast<int>(std::floor(count));
}

std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    unsigned char lead = byte(i);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    bool valid = length > 0 && i + length <= bytes.size();
    char32_t cp = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
    // valid is tested before each byte is read, which keeps a sequence cut off at the end from
    // reading past it.
    for (size_t k = 1; valid && k < length; ++k) {
      valid = (byte(i + k) & 0xC0) == 0x80;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not UTF-8 either.
    static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that two bytes must reach, and is rejected.
    if (valid && (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) {
      valid = false;
    }
    if (valid) {
      out.append(bytes.substr(i, length));
      i += length;
    } else {
      AppendUtf8(out, 0xFFFD);
      // Only the lead byte is given up: C3 41 becomes U+FFFD and then A, as 41 is tried again as a
      // lead.
      ++i;
    }
  }
  return out;
}

}  // namespace temprix
