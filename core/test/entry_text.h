#pragma once
#include <string>
#include <string_view>

namespace temprix {

// The longest name or date the entry takes: the room for it inside the screens' entry box,
// and the same limit wherever else a name or date is typed.
inline constexpr int kEntryRoom = 37;

// A typed name or date as it is kept: without outer blanks, and with every double quote
// made an apostrophe, since a test file holds these texts between double quotes.
std::string CleanEntry(std::string_view typed);

}  // namespace temprix
