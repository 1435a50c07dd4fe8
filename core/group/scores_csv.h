#pragma once
#include <string>
#include <string_view>

#include "core/group/exported_test.h"

namespace temprix {

// Scores as CSV (RFC 4180): a header row, then one row a test; fields holding a comma, a
// double quote or a line end are quoted (a quote doubled inside), UTF-8, CR LF line ends.
std::string CsvHeader();
std::string CsvRow(const ExportedTest& test);
std::string CsvField(std::string_view utf8);

}  // namespace temprix
