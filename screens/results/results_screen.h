#pragma once
#include "program/next.h"

namespace temprix {

struct Program;

// The results screen that ends a test: the score graph with the counts, totals and ranks
// and the verdict, then the key phrases of the major temperament.
// kResultsCompute marks the test complete and scores it afresh; kResultsDraw shows the
// summary last computed (a complete test begun again).
Next ShowResults(Program& p, Entry entry);

}  // namespace temprix
