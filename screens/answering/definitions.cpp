#include "core/test/definitions.h"
#include "program/program.h"
#include "screens/answering/answering_screens.h"
#include "screens/answering/word_group_screen.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace temprix {

namespace {

constexpr int kFirstRow = 5;
constexpr int kLastRow = 22;

}  // namespace

Next ShowDefinitions(Program& p) {
  ClearWorkArea(p);
  // In the colours in force. Entries beyond the word file's limits are cut at the end of
  // the work area.
  int row = kFirstRow;
  for (const std::string& text : DefinitionRows(p.group)) {
    if (row > kLastRow) break;
    WriteLineAt(p, row++, 3, text);
  }
  WriteLineAt(p, 23, 18, " Press Any Key Or Mouse Button To Continue ");
  WaitAnyKeyOrButton(p);
  ClearWorkArea(p);
  // The frame's bottom border under the prompt.
  WriteLineAt(p, 23, 17, std::string(45, '\xCD'));
  DrawGroupScreen(p);
  return {Screen::WordGroupLoop, kShowCurrentGroup};
}

}  // namespace temprix
