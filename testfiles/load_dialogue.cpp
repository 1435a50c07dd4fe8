#include "testfiles/load_dialogue.h"

#include <algorithm>
#include <cmath>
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

namespace {

// For an unfinished test: reads up to the group before the saved one, so that the
// word-group screen reads the saved one next. Group 1 needs no reading.
void WindWordFile(Program& p) {
  // A file may hold any number; only groups 1 to 40 can be read up to.
  float targetGroup = std::clamp(std::floor(p.test.currentGroup) - 1.0f, 0.0f, 40.0f);
  if (targetGroup >= 1) ReadUpToGroup(p, static_cast<int>(targetGroup));
}

}  // namespace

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
  std::string baseName = ToBaseName(fileNameEntry.empty() ? p.fileBaseName : fileNameEntry);
  std::string path = p.config.dataPath + baseName + kTestFileExtension;
  ShowBusyIndicator(p);
  if (!IsPlainBaseName(baseName)) throw FileError("no test file is named \"" + baseName + "\"");

  // Read into a copy, so a short or missing file changes nothing.
  TestRecord loaded = p.test;
  ReadTestFile(p.host.Files().ToHost(path), loaded);
  p.test = std::move(loaded);
  p.fileBaseName = baseName;
  p.testFilePath = path;
  // A loaded test never continues another test's revisit pass or shows its group.
  p.test.keepCurrentGroup = 0;
  p.test.revisitActive = 0;

  TestRecord& t = p.test;
  if (t.testComplete != 1 && t.currentGroup > 0) p.testUnsaved = 1;
  RewindWordFile(p);
  if (t.testComplete == 1) {
    ComputeScores(t, p.scores);
  } else if (t.currentGroup != 0) {
    WindWordFile(p);
  }
  // The panel shows the loaded test, whichever state it is in.
  UpdateStatusPanel(p, p.test);
  ShowPanelTitle(p);
  return {Screen::MainMenu};
}

}  // namespace temprix
