/*
 * Gathers the click areas of the program's screens into one table, calling the helpers that turn
 * each screen's own descriptions into areas. The order of the calls is the order of the table,
 * which matters where areas of one map overlap.
 */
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
  // Each screen's areas come from the descriptions it draws itself from: menu items,
  // buttons, number boxes and the answers of each question.
  static const std::vector<ClickArea> areas = [] {
    // Filled on the first call only. The vector is static and const, so the returned span stays
    // valid and later calls cost nothing.
    std::vector<ClickArea> all;
    AddMenuAreas(kMainMenuMap, kMainMenuBox, kMainMenuItems, all);
    AddButtonAreas(kMainMenuMap, kMainMenuButtons, all);
    AddMenuAreas(kConfigureMenuMap, kConfigureBox, kConfigureItems, all);
    // A single button is passed as a span of length one.
    AddButtonAreas(kHelpMap, std::span(&kHelpContinueButton, 1), all);
    AddPrintMenuAreas(all);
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
