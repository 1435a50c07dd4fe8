// A headless machine set up for printing: the fixture test record, the fixture score-sheet
// words and key-phrase files, and a way to run the screens until the script runs out.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "core/config/configuration.h"
#include "core/scoring/score_summary.h"
#include "platform/dos_files.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"
#include "ui/mouse.h"

// Kept in a namespace of their own: helpers of the other screen tests share the names.
namespace temprix::printing_test {

using testing::FixtureDir;
using testing::ScriptEnded;
using testing::TestMachine;

// Sets an environment variable (or removes it, for nothing) while it lives.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

inline std::string ReadPrintingFixture(const std::string& name) {
  return ReadWholeFile(FixtureDir() / "printing" / name);
}

// The phrases of the fixture's key-phrase files, for every temperament code: two phrases
// (one with "*" for a comma), an empty list, a quoted phrase with a comma and two phrases
// on one line, then one phrase each.
inline void WritePhraseFiles(TestMachine& m) {
  for (char c : std::string("SCMP")) {
    std::string code(1, c);
    m.WriteFile(code + "SE.DAT",
                code + ": Keeps a steady heart\r\n" + code + ": Warm*but reserved\r\n@\r\n");
    m.WriteFile(code + "SW.DAT", "@\r\n");
    m.WriteFile(code + "SF.DAT", "\"" + code + ": Loyal, true friend\"\r\nListens,Waits\r\n@\r\n");
    m.WriteFile(code + "WE.DAT", "   " + code + ": Moody\r\n@\r\n");
    m.WriteFile(code + "WW.DAT", code + ": work weakness\r\n@\r\n");
    m.WriteFile(code + "WF.DAT", code + ": friend weakness\r\n@\r\n");
  }
}

// Word 1 marked in every group, word 2 as well in group 1, group 3 skipped; Melancholy and
// Phlegmatic tie for first place with 12 each. Scored, as a complete test always is.
inline void FixtureTest(Program& p) {
  p.test.takerName = "Alexandra Konstantinopoulou-Worthington of Brighton";
  p.test.testDate = "06-15-2026";
  for (int g = 1; g <= kGroups; ++g) {
    if (g != 3) p.test.selected[g][1] = 1;
  }
  p.test.selected[1][2] = 1;
  p.test.skippedCount = 1;
  p.test.skippedGroups[1] = 3;
  p.test.currentGroup = 40;
  p.test.testComplete = 1;
  // As the results screen or the loading of a complete test leave it.
  ComputeScores(p.test, p.scores);
}

struct PrintingMachine {
  explicit PrintingMachine(std::string port = "FILE") {
    p.config = DefaultConfiguration();
    p.config.printerPort = std::move(port);
    p.scope = ErrorScope::General;
    p.fileBaseName = "SMITH";
    FixtureTest(p);
    m.WriteFile("PTL.DAT", ReadPrintingFixture("PTL.DAT"));
    WritePhraseFiles(m);
    DetectMouse(p);
  }

  // Runs from `first` until the program waits for input the script does not give.
  void Run(Next first = {Screen::StartPrinting}) {
    try {
      RunScreens(p, first);
      ADD_FAILURE() << "the program ended";
    } catch (const ScriptEnded&) {
    }
  }

  std::string PrintFile(const std::string& name = "SMITH.PNT") const {
    return m.ReadFile("DATA/" + name);
  }
  bool AtPrintMenu() const { return m.Row(9, 35, 44) == "PRINT MENU"; }
  bool AtPrinterError() const { return m.Row(8, 27, 51) == "* * * * * ERROR * * * * *"; }
  bool AtMainMenu() const { return m.Row(14, 30, 36) == "(P)rint"; }

  TestMachine m;
  Program p{m.host};
};

}  // namespace temprix::printing_test
