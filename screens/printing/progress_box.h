#pragma once

namespace temprix {

struct Program;

// The "Percent Complete" box the reports show while they print, drawn over whatever is on
// screen; progressTotal says how many steps make it full.
void ShowProgressBox(Program& p);
// Shows step of progressTotal: the percentage left of "Percent Complete" and the bar's full
// cells. A percentage exactly halfway between two whole numbers is rounded up.
void UpdateProgress(Program& p, int step);

// Whole-number rounding of numerator / denominator with halves going up.
int RoundedShare(long long numerator, long long denominator);

}  // namespace temprix
