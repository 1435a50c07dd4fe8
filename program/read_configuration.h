#pragma once

namespace temprix {

struct Program;

// Reads TEMPRIX.CFG into the program's configuration. On any failure every item takes its
// default and yellow on blue is set; the caller then continues the start-up at its colour
// step. Returns false in that case.
bool ReadConfiguration(Program& p);

}  // namespace temprix
