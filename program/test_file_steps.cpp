#include "program/test_file_steps.h"

#include "core/files/file_names.h"
#include "core/files/name_check.h"
#include "core/files/test_file.h"
#include "core/scoring/score_summary.h"
#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "program/program.h"
#include "program/word_file_steps.h"

namespace temprix {

SaveNameCheck::SaveNameCheck(Program& p) : p_(p), listing_(p.host.Files()) {
  try {
    p_.host.Commands().Run("DIR " + p_.config.dataPath + "*.TST > " + listing_.Name());
    available_ = true;
  } catch (const HostError&) {
    available_ = false;
  }
}

bool SaveNameCheck::Exists(std::string_view baseName) const {
  return available_ && CheckNameExists(p_.host.Files(), listing_.Name(), baseName);
}

void SaveNameCheck::Remove() {
  if (available_) p_.host.Commands().Run("DEL " + listing_.Name());
}

void TakeSaveName(Program& p, std::string_view entry) {
  p.fileBaseName = SaveBaseName(entry, p.fileBaseName);
}

bool WriteTestUnderName(Program& p, ExistingFile existing) {
  p.testFilePath = TestFilePath(p.config.dataPath, p.fileBaseName);
  // A name that is no single file of the data folder (an empty one, or one holding a
  // folder separator, a drive or a wildcard) is refused like a name the disk refuses.
  if (!IsPlainBaseName(p.fileBaseName)) {
    throw HostError("not a test file name: \"" + p.fileBaseName + "\"");
  }
  if (!WriteTestFile(p.host.Files().ToHost(p.testFilePath), p.test, existing)) return false;
  p.testUnsaved = 0;
  return true;
}

bool WriteTestAfterCheck(Program& p, bool seen, const std::function<bool()>& confirmOverwrite) {
  if (WriteTestUnderName(p, seen ? ExistingFile::Replace : ExistingFile::Keep)) return true;
  // Another taker saved under this name since the check.
  if (!confirmOverwrite()) return false;
  return WriteTestUnderName(p, ExistingFile::Replace);
}

void LoadTestNamed(Program& p, std::string_view entry) {
  // Unlike saving, the name is taken as typed: blanks and full stops stay and name no file.
  std::string baseName = LoadBaseName(entry, p.fileBaseName);
  std::string path = TestFilePath(p.config.dataPath, baseName);
  if (!IsPlainBaseName(baseName)) throw HostError("no test file is named \"" + baseName + "\"");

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
}

}  // namespace temprix
