// A test taker on the headless machine: TEMPRIX started up to its main menu, then screens
// run as the dispatcher runs them, up to the hand-over the test is about.
#pragma once
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/files/word_file.h"
#include "platform/host_error.h"
#include "program/dispatcher.h"
#include "program/program.h"
#include "program/word_file_steps.h"
#include "screens/notices/error_handler.h"
#include "screens/screen_table.h"
#include "tests/support/machine.h"

namespace temprix::testing {

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(FixtureDir() / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class Taker {
 public:
  // With a word file of its own written in place of the package's, when one is given.
  explicit Taker(const std::string& wordFile = {}, std::string tail = {})
      : p(m.host, std::move(tail)) {
    if (!wordFile.empty()) m.WriteFile(kWordFileName, wordFile);
    Run({Screen::StartUp});
  }

  // Runs screens from `next` until one asks for `stop`, which is returned, or until the
  // script runs out (nothing). A HostError goes to the general handler, as in the program.
  std::optional<Next> Run(Next next, Screen stop = Screen::ShowResults) {
    try {
      while (next.screen != stop && next.screen != Screen::Exit) {
        try {
          next = RunScreen(p, next);
        } catch (const HostError&) {
          next = ReportFileError(p);
        }
      }
      return next;
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }

  // Runs one screen: the successor it names, or nothing when it still waits.
  std::optional<Next> Once(Next next) {
    try {
      return RunScreen(p, next);
    } catch (const ScriptEnded&) {
      return std::nullopt;
    }
  }

  // A test under way on group g, its words in memory and on the word-group screen, waiting
  // for a key. The taker already has a name.
  void OnGroup(int g) {
    p.test.takerName = "Pat";
    RewindWordFile(p);
    ReadUpToGroup(p, g);
    p.test.keepCurrentGroup = 1;
    Run({Screen::BeginTest});
  }

  void Mark(int g, int w) { p.test.selected[g][w] = 1; }

  ScriptedConsole& Script() { return m.console; }
  std::string Row(int row, int from = 1, int to = 80) const { return m.Row(row, from, to); }
  std::string Picture(int top, int left, int bottom, int right) const {
    return m.Picture(top, left, bottom, right);
  }
  // The attention cue is the only one with a 50 Hz tone.
  int AttentionCues() const {
    int n = 0;
    for (const auto& played : m.sound.played) n += played.tone.hz == 50 ? 1 : 0;
    return n;
  }

  TestMachine m;
  Program p;
};

}  // namespace temprix::testing
