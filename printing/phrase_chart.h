#pragma once
#include <string_view>

#include "shell/next.h"

namespace temprix {

struct Program;
class ReportWriter;

// "(P)ersonality Strengths & Weaknesses Chart": the six key-phrase lists of the major
// temperament on two pages, then, on request, those of the next highest ones in rank order;
// back to the PRINT MENU at the end. A test not complete gets the notice instead.
Next PrintPhraseChart(Program& p);

// Prints the phrases of one key-phrase file, each on its own line from column 30, then the
// two blank lines that end the list. Throws FileError when the file is missing or its list
// has no end.
void PrintPhraseFile(Program& p, ReportWriter& out, std::string_view fileName);

}  // namespace temprix
