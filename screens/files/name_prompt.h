#pragma once
#include <string>
#include <string_view>

namespace temprix {

struct Program;

// The name box shared by the save and load dialogues: the title above it, the three
// lines of help and the prompt with the current name. Returns the typed line without
// its outer blanks, upper-cased; "EXIT" means the user wants the main menu. With
// `savedTests`, the saved tests are listed below the box for this run's users to pick from.
enum class SavedTests { Listed, NotListed };
std::string AskFileName(Program& p, std::string_view title, int titleColumn,
                        SavedTests savedTests = SavedTests::Listed);

}  // namespace temprix
