#pragma once
#include <string>
#include <vector>

#include "core/test/test_record.h"

namespace temprix {

// The four word entries of a group as the definitions display lays them out, one text per
// screen row from row 5, each written from column 3: an entry's first row holds its
// characters 1 to 75, every further row 20 blanks and the next 55 characters (a hanging
// indent at column 23). A "*" stands for a comma and is shown as one.
std::vector<std::string> DefinitionRows(const WordGroup& group);

}  // namespace temprix
