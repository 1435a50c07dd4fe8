#include "plain/plain_dialogue.h"

#include <cctype>

#include "platform/cp437.h"

namespace temprix {

namespace {

std::string_view TrimmedBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Characters, not bytes: a UTF-8 continuation byte starts none.
std::size_t Width(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Where a line of at most `width` characters ends: the byte after its last character.
std::size_t CutAt(std::string_view utf8, std::size_t width) {
  std::size_t chars = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && chars++ == width) return i;
  }
  return utf8.size();
}

}  // namespace

std::string PlainText(std::string_view cp437Text) {
  return Cp437ToUtf8(TrimmedBlanks(cp437Text));
}

void PlainDialogue::Say(std::string_view cp437Text) {
  std::string text = PlainText(cp437Text);
  std::string_view rest = text;
  while (Width(rest) > kLineWidth) {
    std::size_t cut = CutAt(rest, kLineWidth);
    // Broken at the last blank that keeps the line within the width, else where it must.
    std::size_t blank = rest.substr(0, cut + 1).rfind(' ');
    if (blank != std::string_view::npos && blank > 0) cut = blank;
    WriteLine(TrimmedBlanks(rest.substr(0, cut)));
    rest = TrimmedBlanks(rest.substr(cut));
  }
  WriteLine(rest);
}

void PlainDialogue::WriteLine(std::string_view utf8) {
  channel_.Write(utf8);
  channel_.Write("\n");
}

std::string PlainDialogue::Ask(std::string_view cp437Prompt) {
  std::string prompt = PlainText(cp437Prompt);
  // A prompt worded for speech keeps its blank before the mark: "Type y or n > ".
  if (!prompt.empty() && cp437Prompt.back() == ' ') prompt += ' ';
  prompt += "> ";
  channel_.Write(prompt);
  if (!channel_.Flush()) throw InputEnded{};
  std::optional<std::string> line = channel_.ReadLine();
  if (!line) throw InputEnded{};
  std::string answer(TrimmedBlanks(*line));
  // Where nothing echoes the answer (a pipe, a file), it is written after the prompt, so
  // the transcript reads as the dialogue did and the next line starts on a line of its own.
  if (!channel_.EchoesInput()) {
    std::string shown = Cp437ToUtf8(Utf8ToCp437(answer));
    shown = shown.substr(0, CutAt(shown, kLineWidth - std::min(kLineWidth, Width(prompt))));
    WriteLine(shown);
  }
  return Utf8ToCp437(answer);
}

char PlainDialogue::AskLetter(std::string_view cp437Prompt, std::string_view letters) {
  for (;;) {
    std::string answer = Ask(cp437Prompt);
    if (answer.size() == 1) {
      char c = static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
      if (letters.find(c) != std::string_view::npos) return c;
    }
    std::string expected = "Type ";
    for (std::size_t i = 0; i < letters.size(); ++i) {
      if (i > 0) expected += i + 1 == letters.size() ? " or " : ", ";
      expected += static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i])));
    }
    Say(expected + ".");
  }
}

void PlainDialogue::EndInput() {
  if (channel_.EchoesInput()) channel_.Write("\n");
}

void PlainDialogue::SayAfterInput(std::string_view cp437Text) {
  if (!channel_.EchoesInput()) channel_.Write("\n");
  Say(cp437Text);
}

void PlainDialogue::Bell() {
  channel_.Write("\a");
}

void PlainDialogue::Flush() {
  channel_.Flush();
}

}  // namespace temprix
