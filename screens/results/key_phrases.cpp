#include "screens/results/key_phrases.h"

#include <algorithm>
#include <string>

#include "core/scoring/phrase_files.h"
#include "platform/command_interpreter.h"
#include "platform/host_error.h"
#include "program/program.h"
#include "ui/colors.h"
#include "ui/draw_box.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace temprix {

namespace {

// The area cleared between lists: the phrases stay inside it, whatever a file holds.
constexpr int kFirstPhraseRow = 5;
constexpr int kLastPhraseRow = 21;
constexpr int kPhraseColumn = 35;
constexpr size_t kPhraseWidth = 38;

void DrawListsFrame(Program& p) {
  DrawBox(p, 5, 5, 31, 14, 1);
  WriteLineAt(p, 22, 18, " Press Any Key Or Mouse Button To Continue ");
  DrawButton(p, kSkipAheadButton);
}

void ShowListTitle(Program& p, char code, int list) {
  TextOnHighlight(p);
  WriteLineAt(p, 8, 7, "These are key phrases");
  WriteLineAt(p, 9, 7, "for your personality in");
  WriteLineAt(p, 10, 7, "the following catagory:");
  WriteLineAt(p, 6, 13, TemperamentName(code));
  WriteLineAt(p, 12, 7, std::string(23, ' '));
  WriteLineAt(p, 12, 7, kPhraseList[list].screenHeading);
  TextOnBack(p);
}

// Shows the phrases one a row. A file with more phrases than rows, or longer phrases than
// the area is wide, shows what fits; the rest is still read, so a file without its "@" is
// reported all the same.
void ShowPhrases(Program& p, const std::string& fileName) {
  PhraseFile file(p.host.Files().ToHost(fileName));
  int row = kFirstPhraseRow;
  while (std::optional<std::string> phrase = file.Next()) {
    if (row <= kLastPhraseRow) WriteLineAt(p, row, kPhraseColumn, phrase->substr(0, kPhraseWidth));
    ++row;
  }
}

void ClearPhrases(Program& p) {
  for (int r = kFirstPhraseRow; r <= kLastPhraseRow; ++r) {
    WriteLineAt(p, r, kPhraseColumn, std::string(kPhraseWidth, ' '));
  }
}

// The six lists of one temperament; returns after the sixth, or at once when the test
// taker skips ahead.
void ShowKeyPhrases(Program& p, char code) {
  const auto fileNames = PhraseFileNames(code);
  DrawListsFrame(p);
  for (int list = 1; list <= kPhraseLists; ++list) {
    ShowListTitle(p, code, list);
    ShowPhrases(p, fileNames[list]);
    const Key k = WaitForInput(p, kKeyPhrasesMap);
    if (k == "S" || k == "\x1b") return;
    ClearPhrases(p);
  }
}

// The viewer's own failures stay with it, and a viewer that cannot be started at all
// leaves nothing to report: either way the frame comes back with the main menu.
Next ShowFurtherInformation(Program& p) {
  ClearWorkArea(p);
  try {
    p.host.Commands().Run("DOCPAGE ADDINFO.DOC");
  } catch (const HostError&) {
  }
  DrawMainFrame(p, p.test);
  return {Screen::MainMenu};
}

Next AskNextTemperament(Program& p) {
  if (p.scores.rankPosition >= kTemperaments) return ShowFurtherInformation(p);
  DrawQuestion(p, kNextTemperamentQuestion);
  for (;;) {
    const Key k = WaitForInput(p, kNextTemperamentQuestion.map);
    if (k == "Y") {
      ++p.scores.rankPosition;
      return {Screen::KeyPhrases};
    }
    if (k == "N" || k == "\x1b") return ShowFurtherInformation(p);
  }
}

}  // namespace

Next KeyPhrases(Program& p) {
  int& position = p.scores.rankPosition;
  position = std::clamp(position, 1, kTemperaments);
  ClearWorkArea(p);
  ShowKeyPhrases(p, p.scores.rankOrder[position]);
  return AskNextTemperament(p);
}

}  // namespace temprix
