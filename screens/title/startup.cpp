#include "screens/title/startup.h"

#include <cctype>

#include "core/config/command_tail.h"
#include "core/config/configuration.h"
#include "platform/color_refused.h"
#include "platform/host_error.h"
#include "program/program.h"
#include "program/read_configuration.h"
#include "program/recovery.h"
#include "program/word_file_steps.h"
#include "screens/title/title_screen.h"
#include "ui/colors.h"
#include "ui/frame.h"
#include "ui/mouse.h"

namespace temprix {

Next MissingFilesStop(Program& p) {
  TextScreen& s = p.host.Screen();
  s.Cls();
  s.Locate(12, 15);
  s.Print("ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY");
  s.Locate(20, 1);
  s.SetCursorShape(CursorShape::Underline);
  return {Screen::Exit};
}

Next StartUp(Program& p) {
  TextScreen& s = p.host.Screen();
  s.SetCursorShape(CursorShape::Hidden);
  p.shell.soundSetting = SoundSwitch::On;
  p.shell.menuShownBefore = false;
  p.shell.quickEntryArg = TailAsksForQuickEntry(p.commandTail);
  try {
    ResetTestRecordFields(p);  // nothing is unsaved yet, so nothing is asked
  } catch (const HostError&) {
    return MissingFilesStop(p);
  }
  try {
    s.SetColor(15, 1, 1);
  } catch (const ColorRefused&) {
    p.config.textColor = kColorDisabled;
  }
  ShowTitleScreen(p);
  ReadConfiguration(p);  // on failure the defaults are in place, and start-up goes on alike
  return StartUpFromColors(p);
}

Next StartUpFromColors(Program& p) {
  if (ColorOn(p)) {
    try {
      p.host.Screen().SetColor(TextColor(p), BackColor(p), BackColor(p));
    } catch (const ColorRefused&) {
      p.config.textColor = kColorDisabled;
    }
  }
  try {
    RewindWordFile(p);
  } catch (const HostError&) {
    return MissingFilesStop(p);
  }
  DetectMouse(p);
  p.scope = ErrorScope::General;
  DrawMainFrame(p, p.test);
  // Once per run, not again after SETUP: a test left by an instance that is gone.
  if (!p.recovery.claimed) {
    ClaimRecovery(p);
    if (PendingRecovery(p)) return {Screen::RecoveryOffer};
  }
  return {Screen::MainMenu};
}

}  // namespace temprix
