#pragma once
#include <optional>
#include <string_view>

#include "program/next.h"

namespace temprix {

struct Program;

// The main menu's rules, without a screen: which items it offers and where a letter leads,
// for the screens and the plain dialogue alike.

// The test is under way: "Begin / Continue Test" and "New test" are offered.
bool TestBegun(const Program& p);
// A finished test: "scoRe" is offered too.
bool ScoreOffered(const Program& p);
// The screen a menu letter (upper case) leads to; nothing for a letter that is no item.
std::optional<Next> MainMenuChoice(const Program& p, std::string_view key);
// After the question about saving (answered No, or nothing unsaved): a new, empty test with
// no name and no file name.
void StartNewTest(Program& p);

}  // namespace temprix
