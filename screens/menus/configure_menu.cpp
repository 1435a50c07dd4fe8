/*
 * Shows the configure menu, switches sound and quick entry in place, and runs the external SETUP
 * program. The menu is split in two: ConfigureMenu clears and draws, ConfigureMenuWait only
 * handles keys. RunSetup returns to the second after a failure, so that its message isn't wiped.
 * After a successful run the configuration is read again and the test in memory is emptied.
 */
#include <iterator>
#include <string>

#include "core/config/configuration.h"
#include "platform/command_interpreter.h"
#include "platform/host_error.h"
#include "program/program.h"
#include "program/read_configuration.h"
#include "program/word_file_steps.h"
#include "screens/menus/main_menu.h"
#include "screens/title/startup.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/question_box.h"
#include "ui/sound_cues.h"

namespace temprix {

namespace {

constexpr DialogueLine kSaveBeforeSetupLines[] = {
    {12, 17, "YOU MUST SAVE THE TEST PRIOR TO CHANGING SETUP!"},
    {14, 17, "  Press Any Key Or Mouse Button To Continue "},
};
constexpr NoticeBox kSaveBeforeSetup{13, 11, 66, 15, 2, kSaveBeforeSetupLines};

// 23 cells, written from the box's left edge, so the length depends on the width of kConfigureBox.
const std::string kSubmenuRule = "\xC7" + std::string(21, '\xC4') + "\xB6";

void DrawConfigureBox(Program& p) {
  const ButtonBox& box = kConfigureBox;
  DrawBox(p, box.left, box.top, box.right, box.bottom, box.style);
  TextOnHighlight(p);
  // A rule under each item but the last.
  for (int i = 0; i + 1 < static_cast<int>(std::size(kConfigureItems)); ++i) {
    WriteLineAt(p, kConfigureItems[i].row + 1, box.left, kSubmenuRule);
  }
  // Matched to kConfigureItems by index: a new or moved item needs its entry here too, empty if it
  // has no value to show.
  const std::string settings[] = {p.shell.soundSetting == SoundSwitch::On ? "ON" : "OFF",
                                  p.shell.quickEntryArg ? "ON" : "OFF", "", ""};
  for (size_t i = 0; i < std::size(kConfigureItems); ++i) {
    const MenuItem& item = kConfigureItems[i];
    WriteLineAt(p, item.row, item.col, std::string(item.text) + settings[i]);
  }
  TextOnBack(p);
}

}  // namespace

Next ConfigureMenu(Program& p) {
  ClearWorkArea(p);
  DrawConfigureBox(p);
  return ConfigureMenuWait(p);
}

Next ConfigureMenuWait(Program& p) {
  for (;;) {
    const Key k = WaitForInput(p, kConfigureMenuMap);
    if (k == "S") {
      p.shell.soundSetting =
          p.shell.soundSetting == SoundSwitch::On ? SoundSwitch::Off : SoundSwitch::On;
    } else if (k == "Q") {
      p.shell.quickEntryArg = !p.shell.quickEntryArg;
    } else if (k == "\x1b" || k == "M") {
      return {Screen::MainMenu};
    } else if (k == "R") {
      return {Screen::RunSetup};
    }
    // Drawn again over the old box, which shows the new values.
    DrawConfigureBox(p);
  }
}

// Refuses while a test is unsaved, because the steps after SETUP discard the test in memory.
Next RunSetup(Program& p) {
  if (p.testUnsaved == 1) {
    ClearWorkArea(p);
    PlayAttentionCue(p);
    ShowNotice(p, kSaveBeforeSetup);
    return {Screen::MainMenu};
  }
  try {
    p.host.Commands().Run(std::string("SETUP.EXE") + " Q");
  } catch (const HostError&) {
    WriteLineAt(p, 21, 15, "SORRY - You Will Need To Exit TEMPRIX To Run SETUP !");
    return {Screen::ConfigureMenuWait};
  }
  // When the configuration can't be read, control passes to the startup path and the resets below
  // are skipped.
  if (!ReadConfiguration(p)) return StartUpFromColors(p);
  p.host.Screen().Cls();
  ResetTestRecordFields(p);
  // The group number and the word file's position go back to the start together. The frame is
  // drawn once the fields are empty, so that it doesn't show the old test.
  p.test.currentGroup = 0;
  p.fileBaseName.clear();
  p.test.takerName.clear();
  DrawMainFrame(p, p.test);
  RewindWordFile(p);
  return {Screen::MainMenu};
}

}  // namespace temprix
