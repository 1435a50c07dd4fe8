/*
 * Runs start-up, the menus and leaving as exchanges of lines: a routine says its lines, changes
 * the one Program behind the session and returns a Next naming the screen to run after it.
 * Start-up comes first, since it sets the switches, test record and error scope that the menus
 * rely on. New test and exit hand over to PlainAskToSaveFirst while testUnsaved is 1; a no there
 * clears the flag and names the same screen again, which then goes through.
 */
#include <string>

#include "core/config/command_tail.h"
#include "core/dialogue/questions.h"
#include "plain/plain_session.h"
#include "platform/host_error.h"
#include "platform/program_info.h"
#include "program/menu_choices.h"
#include "program/program.h"
#include "program/read_configuration.h"
#include "program/recovery.h"
#include "program/word_file_steps.h"

namespace temprix {

namespace {

// An entry is one Say, broken at blanks where it is wider than a line. Neighbouring literals
// without a comma between them join into one entry, as in the instructions paragraph.
constexpr std::string_view kHelpLines[] = {
    "(B)egin Test -        To start or continue the test select this option.",
    "(S)ave File -         To save your test file to disk for future reference.",
    "(G)et File -          To get a test file from disk previously saved.",
    "(C)onfigure Program - To change the sound and quick entry settings.",
    "(P)rint -             To display Print Menu with several printing options.",
    "(E)xit Program -      To exit the program and return to DOS prompt.",
    "TEST INSTRUCTIONS: In each of the 40 groups of words select the one that most often "
    "applies to you. If there are two words that both clearly describe you, then mark them "
    "both, but select no more than two. If you reach a group of words that does not seem to "
    "apply to you at all, then skip that group.",
    "NOTE: Type the numbers of the words you select, such as 1 or 1 3, to select them and go "
    "on to the next group of words.",
};

// Names Screen::Exit, not Screen::ExitProgram, so the save question and the closing steps of
// PlainExit are not run.
Next MissingFilesStop(PlainSession& s) {
  s.io.Say("ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY");
  return {Screen::Exit};
}

}  // namespace

Next PlainStartUp(PlainSession& s) {
  Program& p = s.p;
  // One line in place of the title screen: no pause, nothing drawn.
  s.io.Say("TEMPRIX " + std::string(kPackageVersion) + ", the temperament questionnaire.");
  p.shell.soundSetting = SoundSwitch::On;
  p.shell.menuShownBefore = 0;
  p.shell.quickEntryArg = TailAsksForQuickEntry(p.commandTail) ? 1 : 0;
  try {
    ResetTestRecordFields(p);
  } catch (const HostError&) {
    return MissingFilesStop(s);
  }
  ReadConfiguration(p);  // on failure the defaults are in place, as on the screens
  try {
    RewindWordFile(p);
  } catch (const HostError&) {
    return MissingFilesStop(s);
  }
  p.scope = ErrorScope::General;
  // StartUpFromColors leads to this routine too; once claimed is set, a further start-up neither
  // claims nor offers again.
  if (!p.recovery.claimed) {
    ClaimRecovery(p);
    if (PendingRecovery(p)) return {Screen::RecoveryOffer};
  }
  return {Screen::MainMenu};
}

Next PlainRecoveryOffer(PlainSession& s) {
  Program& p = s.p;
  // Looked up anew, because the Next from start-up carries no offer; without one the menu follows
  // and nothing is said.
  std::optional<RecoveryOffer> offer = PendingRecovery(p);
  if (!offer) return {Screen::MainMenu};
  s.Play(Cue::Attention);
  const std::string name = "Name: " + offer->takerName;
  const std::string changed = "Last Change: " + offer->changedAt;
  // The rows only give the order: AskQuestion sorts these lines by row among those of
  // kRecoveryLines, and the columns play no part in speech.
  const DialogueLine about[] = {{11, 20, name}, {12, 20, offer->group}, {13, 20, changed}};
  if (s.AskQuestion(kRecoveryLines, about)) {
    // Restoring comes first, since the line below reads the name from the restored test.
    RestoreRecovery(p);
    s.io.Say("The test of " + p.test.takerName + " is restored.");
  } else {
    DeclineRecovery(p);
  }
  return {Screen::MainMenu};
}

Next PlainMainMenu(PlainSession& s) {
  Program& p = s.p;
  p.scope = ErrorScope::General;
  const bool begun = TestBegun(p);
  s.io.Say("");
  s.io.Say("MAIN MENU");
  s.io.Say(begun && p.test.testComplete != 1 ? "B  Begin / Continue Test" : "B  Begin Test");
  if (ScoreOffered(p)) s.io.Say("R  Score");
  if (begun) s.io.Say("N  New test");
  s.io.Say("S  Save File");
  s.io.Say("G  Get File");
  s.io.Say("C  Configure Program");
  s.io.Say("P  Print");
  s.io.Say("E  Exit Program");
  s.io.Say(p.shell.menuShownBefore != 1 ? "I  Instructions  <-- Start Here!" : "I  Instructions");
  // Set after the line above has read it, so the "Start Here!" mark shows at the first menu after
  // a start-up and not again.
  p.shell.menuShownBefore = 1;
  // The accepted letters must match the lines said above: R and N join under the same conditions
  // that showed them, so with both the string is "BSGCPEIRN".
  std::string letters = "BSGCPEI";
  if (ScoreOffered(p)) letters += 'R';
  if (begun) letters += 'N';
  for (;;) {
    char letter = s.io.AskLetter("Menu choice", letters);
    // A letter that yields no Next is asked for again, without repeating the menu.
    if (std::optional<Next> next = MainMenuChoice(p, std::string(1, letter))) return *next;
  }
}

Next PlainNewTest(PlainSession& s) {
  // Saving first runs the save instead, and no new test is started.
  if (s.p.testUnsaved == 1) return PlainAskToSaveFirst(s, Screen::NewTest);
  StartNewTest(s.p);
  s.io.Say("A new test is ready.");
  return {Screen::MainMenu};
}

Next PlainHelp(PlainSession& s) {
  s.SayLines(kHelpLines);
  return {Screen::MainMenu};
}

Next PlainConfigureMenu(PlainSession& s) {
  Program& p = s.p;
  for (;;) {
    s.io.Say("");
    s.io.Say("CONFIGURE");
    s.io.Say(std::string("S  Sound is: ") +
             (p.shell.soundSetting == SoundSwitch::On ? "ON" : "OFF"));
    s.io.Say(std::string("Q  Quick Entry: ") + (p.shell.quickEntryArg == 1 ? "ON" : "OFF"));
    s.io.Say("M  To Main Menu");
    // R is accepted though the menu does not list it. AskLetter returns one of these four letters,
    // so the default case is M; the others loop and say the menu again with the new settings.
    switch (s.io.AskLetter("Configure choice", "SQRM")) {
      case 'S':
        p.shell.soundSetting =
            p.shell.soundSetting == SoundSwitch::On ? SoundSwitch::Off : SoundSwitch::On;
        break;
      case 'Q':
        p.shell.quickEntryArg = p.shell.quickEntryArg == 1 ? 0 : 1;
        break;
      case 'R':
        // SETUP is a screen program: it cannot run in a dialogue of lines.
        s.io.Say("SORRY - You Will Need To Exit TEMPRIX To Run SETUP !");
        break;
      default:
        return {Screen::MainMenu};
    }
  }
}

Next PlainExit(PlainSession& s) {
  Program& p = s.p;
  if (p.testUnsaved == 1) return PlainAskToSaveFirst(s, Screen::ExitProgram);
  // Reached with testUnsaved not 1, that is after a save or a no. An end of input bypasses these
  // steps, which is why the recovery file is still there at the next start.
  p.wordFile.Close();
  EndRecovery(p);
  return {Screen::Exit};
}

Next PlainFileError(PlainSession& s) {
  s.Play(Cue::Error);
  s.io.Say("FILE LOCATION ERROR");
  return {Screen::MainMenu};
}

}  // namespace temprix
