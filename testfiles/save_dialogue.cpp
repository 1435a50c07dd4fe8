#include "testfiles/save_dialogue.h"

#include <string>

#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/file_error.h"
#include "shell/colors.h"
#include "shell/draw_box.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/program.h"
#include "shell/sound_cues.h"
#include "testfiles/file_names.h"
#include "testfiles/listing_claim.h"
#include "testfiles/name_check.h"
#include "testfiles/name_prompt.h"
#include "testfiles/test_file.h"

namespace temprix {

namespace {

// Lists the data folder into the listing file. False when the command interpreter
// cannot run the listing; the save then goes on without its name check.
bool MakeListing(Program& p, const ListingClaim& listing) {
  p.host.Screen().Locate(16, 32);
  try {
    p.host.Commands().Run("DIR " + p.config.dataPath + "*.TST > " + listing.Name());
    return true;
  } catch (const FileError&) {
    WriteLineAt(p, 21, 18, "   File Name Checking Is NOT Available !");
    WriteLineAt(p, 22, 18, "File With The Same Name WILL Be Overwritten!");
    return false;
  }
}

void RemoveListing(Program& p, const ListingClaim& listing) {
  p.host.Commands().Run("DEL " + listing.Name());
}

// Drawn over the name box; true for Y, false for N. Other keys wait again.
bool ConfirmOverwrite(Program& p) {
  PlayAttentionCue(p);
  DrawQuestion(p, kOverwriteQuestion);
  for (;;) {
    WaitForInput(p);
    if (p.shell.inputKey == "Y") return true;
    if (p.shell.inputKey == "N") return false;
  }
}

}  // namespace

void AskToSaveFirst(Program& p) {
  for (;;) {
    ClearWorkArea(p);
    PlayAttentionCue(p);
    DrawQuestion(p, kSaveFirstQuestion);
    WaitForInput(p);
    if (p.shell.inputKey == "Y") return;
    if (p.shell.inputKey == "N") {
      p.testUnsaved = 0;
      return;
    }
  }
}

Next AskToSaveFirstThen(Program& p, Screen afterNo) {
  AskToSaveFirst(p);
  if (p.testUnsaved == 1) return {Screen::SaveTestFile};
  return {afterNo};
}

Next SaveTestFile(Program& p) {
  ClearWorkArea(p);
  ListingClaim listing(p.host.Files());
  bool nameCheckUnavailable = !MakeListing(p, listing);

  std::string fileNameEntry = AskFileName(p, "FILE SAVING ROUTINE", 31);
  if (fileNameEntry == "EXIT") return {Screen::MainMenu};
  p.fileBaseName = SaveBaseName(fileNameEntry, p.fileBaseName);

  if (!nameCheckUnavailable && CheckNameExists(p.host.Files(), listing.Name(), p.fileBaseName) &&
      !ConfirmOverwrite(p)) {
    RemoveListing(p, listing);
    return {Screen::MainMenu};
  }

  p.testFilePath = TestFilePath(p.config.dataPath, p.fileBaseName);
  ShowBusyIndicator(p);
  // A name that is no single file of the data folder (an empty one, or one holding a
  // folder separator, a drive or a wildcard) is refused like a name the disk refuses.
  if (!IsPlainBaseName(p.fileBaseName)) {
    throw FileError("not a test file name: \"" + p.fileBaseName + "\"");
  }
  WriteTestFile(p.host.Files().ToHost(p.testFilePath), p.test);

  if (!nameCheckUnavailable) RemoveListing(p, listing);
  p.testUnsaved = 0;
  ShowPanelTitle(p);
  return {Screen::MainMenu};
}

}  // namespace temprix
