#include "plain/plain_session.h"

#include <algorithm>
#include <vector>

#include "program/program.h"
#include "ui/sound_cues.h"

namespace temprix {

void PlainSession::Refuse(std::string_view reason) {
  PlayAttentionCue(p);
  io.Say(reason);
}

bool PlainSession::AskQuestion(const QuestionBox& question, std::span<const DialogueLine> more) {
  std::vector<DialogueLine> lines(question.lines.begin(), question.lines.end());
  lines.insert(lines.end(), more.begin(), more.end());
  std::stable_sort(lines.begin(), lines.end(),
                   [](const DialogueLine& a, const DialogueLine& b) { return a.row < b.row; });
  std::string_view answers = "(Y)es -or- (N)o";
  for (const DialogueLine& line : lines) {
    if (line.answers) {
      answers = line.text;
    } else {
      io.Say(line.text);
    }
  }
  return io.AskLetter(answers, "YN") == 'Y';
}

void PlainSession::SayLines(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) io.Say(line);
}

}  // namespace temprix
