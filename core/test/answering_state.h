#pragma once

namespace temprix {

// Where a revisit pass over the skipped groups stands. Not saved in test files.
struct RevisitPosition {
  int revisitCount = 0;   // list entries the pass goes through (skippedCount at the question)
  int revisitIndex = 0;   // the entry being visited, 1 to revisitCount
  int lastRevisited = 0;  // the group visited last in this pass; 0 before the first
};

struct AnsweringState {
  RevisitPosition revisit;
};

}  // namespace temprix
