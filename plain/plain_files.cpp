#include <string>

#include "core/files/file_names.h"
#include "plain/plain_session.h"
#include "platform/dos_names.h"
#include "program/program.h"
#include "program/test_file_steps.h"
#include "screens/files/save_dialogue.h"
#include "ui/line_input.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

// The name question of the save and load dialogues: the entry upper-cased without its outer
// blanks; "EXIT" means the main menu.
std::string AskFileName(PlainSession& s, std::string_view title) {
  s.io.Say("");
  s.io.Say(title);
  s.io.Say("Enter A File Name ( 8 Or Less Characters )");
  s.io.Say("Press [Enter] To Use Current Name");
  s.io.Say("Type (EXIT) To Return To Main Menu");
  for (;;) {
    std::string item;
    if (ParseInputLine(s.io.Ask("Enter File Name [" + s.p.fileBaseName + "]"), item)) {
      return ToUpperAscii(TrimBlanks(item));
    }
    s.io.Say("Redo from start");
  }
}

}  // namespace

Next PlainAskToSaveFirst(PlainSession& s, Screen afterNo) {
  PlayAttentionCue(s.p);
  s.io.Say("");
  if (s.AskQuestion(kSaveFirstQuestion)) return {Screen::SaveTestFile};
  s.p.testUnsaved = 0;
  return {afterNo};
}

Next PlainSave(PlainSession& s) {
  Program& p = s.p;
  SaveNameCheck check(p);
  if (!check.Available()) {
    s.io.Say("File Name Checking Is NOT Available !");
    s.io.Say("File With The Same Name WILL Be Overwritten!");
  }
  std::string entry = AskFileName(s, "FILE SAVING ROUTINE");
  if (entry == "EXIT") return {Screen::MainMenu};
  TakeSaveName(p, entry);
  if (check.Exists(p.fileBaseName)) {
    PlayAttentionCue(p);
    if (!s.AskQuestion(kOverwriteQuestion)) {
      check.Remove();
      return {Screen::MainMenu};
    }
  }
  WriteTestUnderName(p);
  check.Remove();
  s.io.Say("Saved as " + p.fileBaseName + ".");
  return {Screen::MainMenu};
}

Next PlainLoad(PlainSession& s) {
  Program& p = s.p;
  if (p.testUnsaved == 1) return PlainAskToSaveFirst(s, Screen::LoadTestFile);
  std::string entry = AskFileName(s, "FILE LOADING ROUTINE");
  if (entry == "EXIT") return {Screen::MainMenu};
  LoadTestNamed(p, entry);
  s.io.Say("Loaded " + p.fileBaseName + ": " + p.test.takerName + ", " +
           (p.test.testComplete == 1
                ? std::string("complete")
                : "group " + std::to_string(static_cast<int>(p.test.currentGroup)) + " of 40") +
           ".");
  return {Screen::MainMenu};
}

}  // namespace temprix
