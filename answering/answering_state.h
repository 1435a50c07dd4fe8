#pragma once

namespace temprix {

// Where a revisit pass over the skipped groups stands.
struct RevisitPosition {
  int entries = 0;     // how many entries of the sorted list are to be visited
  int index = 0;       // the entry being visited
  int lastVisited = 0; // the group visited last
};

struct AnsweringState {
  RevisitPosition revisit;
};

}  // namespace temprix
