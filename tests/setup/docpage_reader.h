#pragma once
#include <string>
#include <vector>

namespace temprix::testing {

// DOCPAGE's reading of TEMPRIX.CFG, for the tests on TEMPRIX's side, behind a plain
// interface so these tests need none of the viewer's headers.

// The eleven lines as DOCPAGE's fixed line buffers take them, each with its line end when it
// fitted; fewer when the file ends early.
std::vector<std::string> DocPageLines(const std::string& bytes);

struct DocPageColors {
  int text = 0, back = 0, highlight = 0;
  bool operator==(const DocPageColors&) const = default;
};
// The three colours DOCPAGE draws with (100 as the text colour: none).
DocPageColors DocPageColorsOf(const std::string& bytes);

}  // namespace temprix::testing
