#pragma once
#include <string>
#include <vector>

#include "core/scoring/score_summary.h"

namespace temprix {

// The results as plain mode writes them: one line a temperament in rank order, such as
// "Sanguine: strengths 12, weaknesses 8, total 20, rank 1", then the major temperament with
// its nickname, or the tie.
std::vector<std::string> ResultLines(const ScoreSummary& scores);

}  // namespace temprix
