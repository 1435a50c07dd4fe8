#include "testfiles/load_dialogue.h"

#include <string>

#include "answering/word_file_steps.h"
#include "platform/dos_files.h"
#include "platform/file_error.h"
#include "scoring/score_summary.h"
#include "shell/frame.h"
#include "shell/program.h"
#include "testfiles/file_names.h"
#include "testfiles/name_prompt.h"
#include "testfiles/save_dialogue.h"
#include "testfiles/test_file.h"

namespace temprix {

Next LoadTestFile(Program& p) {
  ClearWorkArea(p);
  if (p.testUnsaved == 1) {
    AskToSaveFirst(p);
    if (p.testUnsaved == 1) return {Screen::SaveTestFile};
  }
  ClearWorkArea(p);
  std::string fileNameEntry = AskFileName(p, "FILE LOADING ROUTINE", 30);
  if (fileNameEntry == "EXIT") return {Screen::MainMenu};
  // Unlike saving, the name is taken as typed: blanks and full stops stay and name no file.
  std::string baseName = LoadBaseName(fileNameEntry, p.fileBaseName);
  std::string path = TestFilePath(p.config.dataPath, baseName);
  ShowBusyIndicator(p);
  if (!IsPlainBaseName(baseName)) throw FileError("no test file is named \"" + baseName + "\"");

  // Read into a copy, so a short or missing file changes nothing.
  TestRecord loaded = p.test;
  ReadTestFile(p.host.Files().ToHost(path), loaded);
  p.test = std::move(loaded);
  p.fileBaseName = baseName;
  p.testFilePath = path;
  if (PrepareLoadedTest(p.test)) p.testUnsaved = 1;
  RewindWordFile(p);
  if (p.test.testComplete == 1) {
    ComputeScores(p.test, p.scores);
  } else if (int target = WindTargetGroup(p.test); target >= 1) {
    ReadUpToGroup(p, target);
  }
  // The panel shows the loaded test, whichever state it is in.
  UpdateStatusPanel(p, p.test);
  ShowPanelTitle(p);
  return {Screen::MainMenu};
}

}  // namespace temprix
