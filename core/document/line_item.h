#pragma once
#include <string>
#include <string_view>

namespace temprix {

// The item of a typed line, or nothing when the line holds more than one item: leading
// blanks skipped, a quoted item loses its quotes, any other ends at a comma and loses
// trailing blanks. Every front end that reads typed lines takes them by this one rule.
bool ParseInputLine(std::string_view line, std::string& item);

}  // namespace temprix
