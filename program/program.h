#pragma once
#include <cstdint>
#include <string>

#include "core/config/configuration.h"
#include "core/files/word_file.h"
#include "core/input/input_state.h"
#include "core/scoring/score_summary.h"
#include "core/test/answering_state.h"
#include "core/test/test_record.h"
#include "platform/host.h"
#include "program/next.h"
#include "program/print_state.h"
#include "program/recovery_state.h"

namespace temprix {

struct ScreenContext;

// Which handler a failure goes to (the narrow handlers are local try blocks).
enum class ErrorScope { StartUp, General, Printing };

// The program-wide state of shell, input and menus.
struct ShellState : InputState {
  SoundSwitch soundSetting = SoundSwitch::On;
  // The quick entry is used when a test is begun, instead of the word-group screens.
  bool quickEntryArg = false;
  // The timed pause has ended.
  bool timerElapsed = false;
  // The blinking start hint is shown only until the main menu was drawn once.
  bool menuShownBefore = false;
};

// All the state of one TEMPRIX run. Exactly one per run; tests make as many as they like.
struct Program {
  explicit Program(Host& h, std::string tail = {}) : host(h), commandTail(std::move(tail)) {}
  // The primitives' context refers into this object, which therefore stays where it is.
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // What the drawing and input primitives see of the program, with the click maps of every
  // screen (defined beside them).
  operator ScreenContext();

  Host& host;
  std::string commandTail;
  ErrorScope scope = ErrorScope::StartUp;

  ShellState shell;
  Configuration config;
  TestRecord test;
  WordGroup group;
  WordFile wordFile;
  ScoreSummary scores;
  AnsweringState answering;
  PrintState print;

  // The test file in hand and whether the test changed since it was last saved.
  std::string fileBaseName;
  std::string testFilePath;
  int testUnsaved = 0;
  // The recovery file this run writes the test through to.
  RecoveryState recovery;
};

}  // namespace temprix
