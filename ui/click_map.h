#pragma once

namespace temprix {

// The click map a screen's key wait turns clicks into keys with (the numbers are the maps'
// own, as the tests' tables list them).
enum ClickMap : int {
  kNoClickMap = 0,
  kMainMenuMap = 1,
  kHelpMap = 2,
  kWordGroupMap = 3,
  kUnsavedQuestionMap = 4,
  kOverwriteQuestionMap = 5,
  kNextTemperamentQuestionMap = 6,
  kPrintMenuMap = 7,
  kRevisitQuestionMap = 8,
  kKeyPhrasesMap = 9,  // every point outside its button is "GO"
  kInstructionsMap = 10,
  kQuickEntryMap = 11,
  kConfigureMenuMap = 12,
  kPrintNextQuestionMap = 13,
  kRecoveryQuestionMap = 14,
};

}  // namespace temprix
