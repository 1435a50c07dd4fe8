/*
 * Says the results of a finished test, then the key phrases of one temperament after another in
 * rank order, and last the document of further information. PlainResults fills the shared scores
 * and sets rankPosition to 1. PlainKeyPhrases reads the temperament at that place and names its
 * own screen again to go on, so the place lives in the scores between calls.
 */
#include <algorithm>
#include <string>

#include "core/dialogue/questions.h"
#include "core/document/document.h"
#include "core/document/input_file.h"
#include "core/document/text_mode_reader.h"
#include "core/scoring/phrase_files.h"
#include "core/scoring/score_summary.h"
#include "plain/plain_results.h"
#include "plain/plain_session.h"
#include "platform/dos_files.h"
#include "platform/host_error.h"
#include "program/program.h"
#include "program/recovery.h"

namespace temprix {

namespace {

// "SANGUINE" as "Sanguine".
std::string NameOf(char code) {
  std::string name(TemperamentName(code));
  for (std::size_t i = 1; i < name.size(); ++i) {
    if (name[i] >= 'A' && name[i] <= 'Z') name[i] = static_cast<char>(name[i] - 'A' + 'a');
  }
  return name;
}

// Gives a view into the caller's text, which must outlive it. For "  ab " first is 2 and the last
// letter is at 3, so 2 characters are taken; a text of blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The document of further information, written whole as lines, as DOCPAGE reads it.
void SayDocument(PlainSession& s, const char* dosName) {
  std::optional<InputFile> file = InputFile::Open(s.p.host.Files().ToHost(dosName));
  if (!file) return;  // the viewer's own failures stay with it, as on the screens
  s.io.Say("");
  TextModeReader text = TextModeReader::Of(*file);
  Document document;
  document.Load(text);
  // The blank rows that fill out the viewer's pages say nothing read aloud: one stays.
  bool blank = false;
  for (std::size_t i = 0; i < document.LineCount(); ++i) {
    // PlainText drops outer blanks, so a row of spaces counts as empty too. Of the rows text,
    // empty, empty, text the third is left out.
    const bool empty = PlainText(document.Line(i)).empty();
    if (!(empty && blank)) s.io.Say(document.Line(i));
    blank = empty;
  }
  // The document ends with one empty line, added only where its last row was not one already.
  if (!blank) s.io.Say("");
}

Next FurtherInformation(PlainSession& s) {
  SayDocument(s, "ADDINFO.DOC");
  return {Screen::MainMenu};
}

}  // namespace

std::vector<std::string> ResultLines(const ScoreSummary& scores) {
  std::vector<std::string> lines;
  for (int i = 1; i <= kTemperaments; ++i) {
    const char code = scores.rankOrder[i];
    // rankOrder goes by place, from 1, and holds codes; tally and rank go by temperament, so the
    // code is turned into an index first.
    const int t = TemperamentIndex(code);
    const TemperamentTally& tally = scores.tally[t];
    lines.push_back(NameOf(code) + ": strengths " + std::to_string(tally.strengths) +
                    ", weaknesses " + std::to_string(tally.weaknesses) + ", total " +
                    std::to_string(tally.total) + ", rank " + std::to_string(scores.rank[t]));
  }
  if (scores.Tied()) {
    lines.push_back("Tie for first place.");
  } else {
    lines.push_back("Major temperament: " + NameOf(scores.rankOrder[1]) + ", " +
                    std::string(Trimmed(VerdictOf(scores).nicknameLine)));
  }
  return lines;
}

Next PlainResults(PlainSession& s, Entry entry) {
  Program& p = s.p;
  // An entry of kResultsDraw says the scores already held; any other entry scores the test first,
  // since ResultLines only reads them.
  if (entry != kResultsDraw) ScoreTest(p.test, p.scores);
  s.io.Say("");
  s.io.Say("RESULTS");
  for (const std::string& line : ResultLines(p.scores)) s.io.Say(line);
  KeepRecoveryPoint(p);  // now complete
  p.scores.rankPosition = 1;
  return {Screen::KeyPhrases};
}

Next PlainKeyPhrases(PlainSession& s) {
  Program& p = s.p;
  // A reference, so that the step at the end reaches the next call through the scores.
  int& position = p.scores.rankPosition;
  // The chart loop of the print menu moves the same rankPosition; clamping keeps the index within
  // the ranked places, so 0 would become 1.
  position = std::clamp(position, 1, kTemperaments);
  const char code = p.scores.rankOrder[position];
  const auto fileNames = PhraseFileNames(code);
  for (int list = 1; list <= kPhraseLists; ++list) {
    s.io.Say("");
    s.io.Say("Key phrases for " + NameOf(code) + ", " +
             std::string(kPhraseList[list].screenHeading) + ":");
    PhraseFile file(p.host.Files().ToHost(fileNames[list]));
    while (std::optional<std::string> phrase = file.Next()) s.io.Say(*phrase);
    const std::string answer = s.io.Ask("Enter for the next list, or s to skip ahead");
    // Skips only the lists left for this temperament; the question about the next one still
    // follows.
    if (answer == "s" || answer == "S") break;
  }
  if (position >= kTemperaments) return FurtherInformation(s);
  s.io.Say("");
  if (!s.AskQuestion(kNextTemperamentLines)) return FurtherInformation(s);
  ++position;
  return {Screen::KeyPhrases};
}

}  // namespace temprix
