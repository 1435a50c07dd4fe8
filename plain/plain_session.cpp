/*
 * Turns the screens' cues, refusals and yes-or-no questions into sound and lines. AskQuestion says
 * a question's lines and hands its answers line to SpokenYesNoPrompt, whose text becomes the
 * prompt for AskLetter.
 */
#include "plain/plain_session.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "program/program.h"

namespace temprix {

void PlainSession::Play(Cue cue) {
  // Read at each cue, so a change in the configure menu counts from the next one.
  if (p.shell.soundSetting != SoundSwitch::On) return;
  p.host.PlayTones(CueTones(cue));
}

void PlainSession::Refuse(std::string_view reason) {
  Play(Cue::Attention);
  io.Say(reason);
}

bool PlainSession::AskQuestion(std::span<const DialogueLine> question,
                               std::span<const DialogueLine> more) {
  std::vector<DialogueLine> lines(question.begin(), question.end());
  lines.insert(lines.end(), more.begin(), more.end());
  // The stable sort keeps lines of the same row in the order given, those of the question before
  // those of `more`.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const DialogueLine& a, const DialogueLine& b) { return a.row < b.row; });
  // Stays empty when no line is marked as answers; the prompt is then just "Type y or n ".
  std::string_view answers;
  for (const DialogueLine& line : lines) {
    if (line.answers) {
      answers = line.text;
    } else {
      io.Say(line.text);
    }
  }
  return io.AskLetter(SpokenYesNoPrompt(answers), "YN") == 'Y';
}

std::string SpokenYesNoPrompt(std::string_view answersLine) {
  // The screen's answer buttons read out as brackets and dashes: the words before them stay,
  // as a sentence, and the answers are said in words.
  std::string_view before =
      answersLine.substr(0, std::min(answersLine.find("(Y)"), answersLine.size()));
  while (!before.empty() && before.back() == ' ') before.remove_suffix(1);
  std::string prompt;
  // Only the first character keeps its case. The cast matters because tolower is undefined for
  // negative values, which code page 437 letters above 127 can be as char.
  for (char c : before) {
    prompt += prompt.empty() ? c : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (!prompt.empty()) prompt += ' ';
  return prompt + "Type y or n ";
}

void PlainSession::SayLines(std::span<const std::string_view> lines) {
  for (std::string_view line : lines) io.Say(line);
}

}  // namespace temprix
