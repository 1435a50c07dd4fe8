#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "core/scoring/score_summary.h"

namespace temprix {

// PTL.DAT holds the score sheet's 160 words.
inline constexpr std::size_t kScoreSheetWordsLimit = 16 * 1024;

class DosFiles;
class ReportWriter;

// The score sheet's words: words[g][t] for group g (1 to 40) and temperament t (1 to 4,
// S, C, M, P), as PTL.DAT lists them.
using SheetWords = std::array<std::array<std::string, kTemperaments + 1>, kGroups + 1>;

// Reads PTL.DAT from the current directory: the Sanguine words of groups 1 to 40, then the
// Choleric, Melancholy and Phlegmatic ones. Throws HostError when it is missing or short.
SheetWords ReadSheetWords(const DosFiles& files);

// The two pages of the score sheet: every word in its temperament's column with "*" where
// it was marked, the counts, and the score graph. afterGroupLine(g) follows each group line.
void WriteScoreSheet(ReportWriter& out, const SheetWords& words, const TestRecord& test,
                     const ScoreSummary& scores, const std::function<void(int)>& afterGroupLine);

}  // namespace temprix
