/*
 * Derives the main menu's offers from the test's group number and completion mark, and maps a key
 * to its screen.
 */
#include "program/menu_choices.h"

#include "program/program.h"
#include "program/word_file_steps.h"

namespace temprix {

bool TestBegun(const Program& p) {
  return p.test.currentGroup > 0;
}

bool ScoreOffered(const Program& p) {
  return TestBegun(p) && p.test.testComplete == 1;
}

// Only R depends on the test's state; the other letters lead on whether or not a test is under
// way.
std::optional<Next> MainMenuChoice(const Program& p, std::string_view k) {
  if (k == "C") return Next{Screen::ConfigureMenu};
  if (k == "I") return Next{Screen::HelpScreen};
  if (k == "E") return Next{Screen::ExitProgram};
  if (k == "B") return Next{Screen::BeginTest};
  if (k == "S") return Next{Screen::SaveTestFile};
  if (k == "G") return Next{Screen::LoadTestFile};
  if (k == "P") return Next{Screen::StartPrinting};
  // Asks about skipped groups first, then scores.
  if (k == "R" && p.test.testComplete == 1) return Next{Screen::FinishTest};
  if (k == "N") return Next{Screen::NewTest};
  return std::nullopt;
}

void StartNewTest(Program& p) {
  ResetTestRecordFields(p);
  // With no name, printing to FILE is refused until one is given.
  p.fileBaseName.clear();
  p.test.takerName.clear();
}

}  // namespace temprix
