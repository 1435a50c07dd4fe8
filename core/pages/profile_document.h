#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/pages/page_drawing.h"
#include "core/scoring/phrase_files.h"
#include "core/scoring/score_summary.h"
#include "core/test/test_record.h"

namespace temprix {

// The words the one-page profile is made of, besides the test's own: each temperament's
// description (PROFILE.DAT) and its strengths' key phrases (the ?SE, ?SW and ?SF files),
// in UTF-8, 1-based by temperament in the fixed order.
struct ProfileWords {
  std::array<std::string, kTemperaments + 1> description;
  // strengths[t][list]: list 1 to 3 as kPhraseList numbers them (emotions, work, friends).
  std::array<std::array<std::vector<std::string>, 4>, kTemperaments + 1> strengths;
};

// The name of the descriptions' data file.
inline constexpr const char* kProfileFileName = "PROFILE.DAT";

// Reads the words from the package's data folder. Throws HostError when a file is missing
// or is not what it should be.
ProfileWords ReadProfileWords(const std::filesystem::path& dataFolder);

// "The Talker", "The Worker", "The Thinker" or "The Watcher" for a code letter.
std::string Nickname(char code);

// The sentence at the profile's foot: what the test is and is not.
extern const char* const kProfileFootnote;

// The one-page profile of a complete test, handed to sink as it is made: the taker's name
// and date, the four temperaments' strengths and weaknesses as a bar chart with their
// totals, and the major temperament with its nickname, description and strengths' key
// phrases, or on a tie for first place the tied temperaments' nicknames and descriptions.
// PDF and SVG on the paper given; HTML a page of its own (its paper is the browser's).
// Returns false, writing nothing, for a test that is not complete (the print menu's
// kNotCompleteMessage says why). Throws HostError when cairo fails.
bool WriteProfile(const TestRecord& test, const ProfileWords& words, DocumentFormat format,
                  const Paper& paper, const DocumentSink& sink);

}  // namespace temprix
