#pragma once
#include <span>
#include <string>
#include <string_view>

#include "core/dialogue/cues.h"
#include "core/dialogue/dialogue_line.h"
#include "plain/plain_dialogue.h"
#include "program/next.h"

namespace temprix {

struct Program;

// Plain mode's front end: the program's one state and rules, spoken as lines. Each routine
// below stands for the screen of the same name, asks its questions as lines and names its
// successor, as the screens do, so the same dispatching runs both.
struct PlainSession {
  Program& p;
  PlainDialogue& io;

  // A cue where the screens play it, through the same speaker; silent while the sound
  // switch is off.
  void Play(Cue cue);
  // A refusal: the attention cue where the screens play it, then the reason in words.
  void Refuse(std::string_view reason);
  // A yes-or-no question of the screens: its lines in their order from top to bottom (and
  // `more` among them), the answers line as the prompt. True for Y.
  bool AskQuestion(std::span<const DialogueLine> question, std::span<const DialogueLine> more = {});
  // Lines that stand on a screen and are read as one text: the help and instruction texts.
  void SayLines(std::span<const std::string_view> lines);
};

// A yes-or-no question's prompt for speech from the screen's answers line: "Restore This
// Test? (Y)es - (N)o" asks "Restore this test? Type y or n ".
std::string SpokenYesNoPrompt(std::string_view answersLine);

// Start-up, menus and leaving (plain_menus.cpp).
Next PlainStartUp(PlainSession& s);
Next PlainRecoveryOffer(PlainSession& s);
Next PlainMainMenu(PlainSession& s);
Next PlainNewTest(PlainSession& s);
Next PlainHelp(PlainSession& s);
Next PlainConfigureMenu(PlainSession& s);
Next PlainExit(PlainSession& s);
Next PlainFileError(PlainSession& s);

// Taking the test (plain_test_taking.cpp).
Next PlainBeginTest(PlainSession& s);
Next PlainInstructions(PlainSession& s);
Next PlainWordGroup(PlainSession& s, Entry entry);
Next PlainGroupHelp(PlainSession& s);
Next PlainDefinitions(PlainSession& s);
Next PlainQuickEntry(PlainSession& s);
Next PlainFinishTest(PlainSession& s);
Next PlainRevisitNext(PlainSession& s);

// Results and key phrases (plain_results.cpp).
Next PlainResults(PlainSession& s, Entry entry);
Next PlainKeyPhrases(PlainSession& s);

// Test files (plain_files.cpp): the question before a test is replaced, then saving and
// loading.
Next PlainAskToSaveFirst(PlainSession& s, Screen afterNo);
Next PlainSave(PlainSession& s);
Next PlainLoad(PlainSession& s);

// Printing (plain_printing.cpp).
Next PlainStartPrinting(PlainSession& s);
Next PlainPrintMenu(PlainSession& s);
Next PlainPrinterError(PlainSession& s);

}  // namespace temprix
