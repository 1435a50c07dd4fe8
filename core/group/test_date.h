#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace temprix {

// A test's stored date as YYYY-MM-DD: month, day and year separated by "-" or "/" (the
// same one both times), one or two digits for month and day, two or four for the year (a
// two-digit year is 19yy from 50 up, else 20yy), blanks at either end ignored. Nothing
// when the text is no such date or names no real calendar day.
std::optional<std::string> IsoDate(std::string_view stored);

}  // namespace temprix
