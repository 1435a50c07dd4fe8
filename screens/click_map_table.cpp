/*
 * Builds the one table in which a mouse click is looked up, from the same menu, button and
 * question descriptions that the screens are drawn with. The table is filled on the first call and
 * shared by each later one. A Program hands it on whenever it is converted to a ScreenContext.
 */
#include "screens/click_map_table.h"

#include <vector>

#include "program/program.h"
#include "screens/answering/answering_screens.h"
#include "screens/answering/quick_entry.h"
#include "screens/answering/word_group_screen.h"
#include "screens/files/recovery_offer.h"
#include "screens/files/save_dialogue.h"
#include "screens/menus/main_menu.h"
#include "screens/printing/print_menu.h"
#include "screens/printing/print_reports.h"
#include "screens/results/key_phrases.h"
#include "ui/button_box.h"
#include "ui/question_box.h"

namespace temprix {

std::span<const ClickArea> TemprixClickAreas() {
  // Each screen's areas come from the descriptions it draws itself from: menu items,
  // buttons, number boxes and the answers of each question.
  static const std::vector<ClickArea> areas = [] {
    std::vector<ClickArea> all;
    AddMenuAreas(kMainMenuMap, kMainMenuBox, kMainMenuItems, all);
    AddButtonAreas(kMainMenuMap, kMainMenuButtons, all);
    AddMenuAreas(kConfigureMenuMap, kConfigureBox, kConfigureItems, all);
    // A lone button goes in as a span of length one, since AddButtonAreas takes a list.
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
  // The span views the static vector, which is const and lives until the program ends, so a caller
  // may keep it.
  return areas;
}

Program::operator ScreenContext() {
  return {host, config, shell, shell.soundSetting, TemprixClickAreas()};
}

}  // namespace temprix
