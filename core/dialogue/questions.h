#pragma once
#include "core/dialogue/dialogue_line.h"

namespace temprix {

// The yes-or-no questions that every front end asks, with their places on the screens.

// Before a test in hand that was never saved is replaced or left.
inline constexpr DialogueLine kSaveFirstLines[] = {
    {14, 34, "(Y)es - (N)o", true},
    {12, 17, "YOU HAVE NOT SAVED YOUR TEST FILE - DO SO NOW?"},
};
// When the listing names the file already.
inline constexpr DialogueLine kOverwriteLines[] = {
    {14, 21, "THAT FILE NAME EXISTS --- OVERWRITE ?"},
    {16, 32, "(Y)es -or- (N)o", true},
};
// At start, about a test that an instance left unsaved.
inline constexpr DialogueLine kRecoveryLines[] = {
    {9, 19, "AN UNSAVED TEST WAS LEFT WHEN TEMPRIX ENDED"},
    {15, 25, "Restore This Test? (Y)es - (N)o", true},
};
// On leaving the last group while skipped groups are listed.
inline constexpr DialogueLine kRevisitLines[] = {
    {12, 9, "Would You Like To Re-Visit The Word Groups That You SKIPPED?"},
    {14, 31, "(Y)es -or- (N)o", true},
};
// After the key phrases of each temperament but the last.
inline constexpr DialogueLine kNextTemperamentLines[] = {
    {16, 16, "Would You Like To See Your Next Highest Profile?"},
    {18, 32, "(Y)es -or- (N)o", true},
};
// After each chart but the last.
inline constexpr DialogueLine kPrintNextLines[] = {
    {16, 15, "Would You Like To Print Your Next Highest Profile?"},
    {18, 32, "(Y)es -or- (N)o", true},
};

}  // namespace temprix
