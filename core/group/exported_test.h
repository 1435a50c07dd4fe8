#pragma once
#include <string>
#include <vector>

#include "core/scoring/score_summary.h"
#include "core/test/test_record.h"

namespace temprix {

// One test file's scores for export: the record as the file holds it and the summary the
// results screen shows for it.
struct ExportedTest {
  std::string file;  // the path as given on the command line
  TestRecord test;
  ScoreSummary scores;
};

// Scores the record with the results screen's own scoring; a test not complete is scored
// from the marks it has, and the record is left as it is.
ExportedTest ScoreForExport(std::string file, const TestRecord& test);

// "Sanguine", "Choleric", "Melancholy" or "Phlegmatic" for a code letter.
std::string TemperamentTitle(char code);
// The major temperament's title, or "tie" when first place is tied.
std::string MajorOf(const ScoreSummary& scores);
// The temperaments tied for first place, in the fixed order (Sanguine, Choleric,
// Melancholy, Phlegmatic); none when first place is not tied.
std::vector<std::string> TiedTemperaments(const ScoreSummary& scores);
// Whether the test counts as complete (its flag is 1, as everywhere in TEMPRIX).
bool IsComplete(const TestRecord& test);
// The entries of the skipped-group list in use: 1 to skippedCount, held to the list's 40.
int SkippedInUse(const TestRecord& test);

// Bytes as valid UTF-8: a sequence that is not is replaced by U+FFFD (a file name on the
// host may hold any bytes).
std::string ValidUtf8(std::string_view bytes);

}  // namespace temprix
