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
    const std::string prompt = s.p.fileBaseName.empty()
                                   ? std::string("File name ")
                                   : "File name, or Enter for " + s.p.fileBaseName + " ";
    if (ParseInputLine(s.io.Ask(prompt), item)) {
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
  auto confirmOverwrite = [&s] {
    PlayAttentionCue(s.p);
    return s.AskQuestion(kOverwriteQuestion);
  };
  // Without a listing the save overwrites, as the notice says.
  bool seen = !check.Available();
  if (check.Exists(p.fileBaseName)) {
    if (!confirmOverwrite()) {
      check.Remove();
      return {Screen::MainMenu};
    }
    seen = true;
  }
  bool saved = WriteTestAfterCheck(p, seen, confirmOverwrite);
  check.Remove();
  if (saved) s.io.Say("Saved as " + p.fileBaseName + ".");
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
