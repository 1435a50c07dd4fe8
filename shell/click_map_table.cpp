#include "shell/click_map_table.h"

#include <vector>

#include "answering/answering_screens.h"
#include "answering/quick_entry.h"
#include "answering/word_group_screen.h"
#include "printing/print_menu.h"
#include "printing/print_reports.h"
#include "scoring/key_phrases.h"
#include "shell/button_box.h"
#include "shell/main_menu.h"
#include "shell/question_box.h"
#include "testfiles/recovery_offer.h"
#include "testfiles/save_dialogue.h"

namespace temprix {

std::span<const ClickArea> TemprixClickAreas() {
  // The insides of the buttons drawn on each screen, then the answers of each question,
  // taken from the question's own description.
  static const std::vector<ClickArea> areas = [] {
    std::vector<ClickArea> all = {
        // print menu
        {kPrintMenuMap, 11, 11, 19, 61, "F"},
        {kPrintMenuMap, 13, 13, 19, 61, "P"},
        {kPrintMenuMap, 14, 14, 19, 61, "P"},
        {kPrintMenuMap, 16, 16, 19, 61, "R"},
    };
    AddMenuAreas(kMainMenuMap, kMainMenuBox, kMainMenuItems, all);
    AddButtonAreas(kMainMenuMap, kMainMenuButtons, all);
    AddMenuAreas(kConfigureMenuMap, kConfigureBox, kConfigureItems, all);
    AddButtonAreas(kHelpMap, std::span(&kHelpContinueButton, 1), all);
    AddButtonAreas(kPrintMenuMap, std::span(&kPrintHelpButton, 1), all);
    AddButtonAreas(kKeyPhrasesMap, std::span(&kSkipAheadButton, 1), all);
    AddButtonAreas(kInstructionsMap, std::span(&kInstructionsContinueButton, 1), all);
    AddWordGroupAreas(all);
    AddQuickEntryAreas(all);
    for (const QuestionBox* q :
         {&kSaveFirstQuestion, &kOverwriteQuestion, &kNextTemperamentQuestion, &kRevisitQuestion,
          &kPrintNextQuestion, &kRecoveryQuestion}) {
      AddAnswerAreas(*q, all);
    }
    return all;
  }();
  return areas;
}

}  // namespace temprix
