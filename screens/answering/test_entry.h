#pragma once
#include <string>
#include <string_view>

namespace temprix {

struct Program;

// The longest name or date the entry takes: the room for it inside the entry box.
inline constexpr int kEntryRoom = 37;

// Asks for takerName in its box until a non-empty line is typed.
void AskTakerName(Program& p);
// Asks for testDate the same way; any non-empty line is taken.
void AskTestDate(Program& p);

// A typed name or date as it is kept: without outer blanks, and with every double quote
// made an apostrophe, since a test file holds these texts between double quotes.
std::string CleanEntry(std::string_view typed);

}  // namespace temprix
