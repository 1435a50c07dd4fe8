#pragma once
#include <string>
#include <string_view>

#include "core/group/exported_test.h"

namespace temprix {

// Scores as one JSON array, written object by object: Begin(), then Object() for each test
// (the CSV's fields with numbers as numbers and complete as a boolean, the marks and the
// skipped groups as the file holds them, the tied temperaments (none without a tie)
// and the date as YYYY-MM-DD or null), then End().
class ScoresJson {
 public:
  std::string Begin() const { return "["; }
  std::string Object(const ExportedTest& test);
  std::string End() const { return objects_ == 0 ? "]\n" : "\n]\n"; }

 private:
  int objects_ = 0;
};

// A JSON string: quoted, with the quote, the backslash and control characters escaped.
std::string JsonString(std::string_view utf8);
// A number of a test file as JSON: its test-file form with the zero before a point that
// JSON requires (0.5), and null for a value no JSON number can hold.
std::string JsonNumber(float value);

}  // namespace temprix
