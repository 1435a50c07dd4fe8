#pragma once
#include <string>
#include <string_view>

#include "plain/line_channel.h"

namespace temprix {

// The end of input: the dialogue ends at once, as a closed window ends the screens.
struct InputEnded {};

// Plain mode's lines: texts of the package (code page 437) written as UTF-8 lines of at
// most 80 characters, in reading order, with nothing drawn over anything; questions asked
// with a prompt ending in "> ", flushed before the answer is read.
class PlainDialogue {
 public:
  static constexpr std::size_t kLineWidth = 80;

  explicit PlainDialogue(LineChannel& channel) : channel_(channel) {}

  // One line of text (several when it is wider than a line: broken at blanks). The blanks
  // at its ends are dropped; an empty text writes an empty line.
  void Say(std::string_view cp437Text);
  // Asks: the prompt and "> " (after one blank where the prompt ends in blanks), then reads
  // the answer, returned in code page 437 with the
  // blanks at its ends dropped. Throws InputEnded at the end of input or when the output
  // is gone.
  std::string Ask(std::string_view cp437Prompt);
  // Asks until the answer is one of the letters (upper case); an answer in either case
  // counts. A wrong answer gets one line saying what is expected.
  char AskLetter(std::string_view cp437Prompt, std::string_view letters);
  // After the end of input typed at a terminal (Ctrl-D), whatever comes next (the shell's
  // prompt) starts on a line of its own.
  void EndInput();
  // A line after the end of input, on a line of its own also where the prompt before it was
  // left open (nothing echoed an answer).
  void SayAfterInput(std::string_view cp437Text);
  // The terminal's bell, which a cue becomes.
  void Bell();
  void Flush();

 private:
  void WriteLine(std::string_view utf8);

  LineChannel& channel_;
};

// A code-page-437 text as UTF-8 without its outer blanks.
std::string PlainText(std::string_view cp437Text);

}  // namespace temprix
